#pragma once

class EdPiClient;

// The one link of the program to the electronic-documents monitor, made on first use.
namespace mdlEdMonitor {

bool CreateEdPiClient();
EdPiClient *GetEdPiClient();
// Closes the link (each attempt bounded) and releases the client; true when there was none.
bool CloseEdPiClient();

} // namespace mdlEdMonitor
