#pragma once

// Puts the loading of the disk file sets into the start-up sequence; called
// once at start-up.
void installDiskExchange();
