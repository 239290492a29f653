#pragma once

// The subsystems whose commands the main window offers before they are built.
// Their menu items and buttons stay disabled until the subsystem is built: it
// fills its entries of windowHooks() and marks itself built at start-up.
enum class Subsystem {
    ElectronicInfo,  // electronic preliminary information, the documents' inventory
    CustomsXml,      // customs XML files
    ExternalArchive, // the external archive and the 2005 archives
    Printing,
    FirmsDirectory,  // the parties of documents into the firms directory
};

bool IsBuilt(Subsystem subsystem);
void SetBuilt(Subsystem subsystem, bool built);
