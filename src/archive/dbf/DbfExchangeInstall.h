#pragma once

// Registers the disk viewer "Просмотр на диске" as the main window's command
// for viewing a disk.
void installDbfExchange();
