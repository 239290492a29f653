#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the documents ask of the archive's journal chooser, which the archive
// fills at start-up. An empty entry chooses nothing.
struct DocumentChooserHooks
{
    // The journal chooser, shown modally. The caller sets the kind, the starting number and the purpose;
    // afterwards choice is the chosen number (empty: none) and kind the journal the user ended in.
    struct DocumentChoice
    {
        int kind = -1;
        QString choice;
        int purpose = 0;
        bool isGtd = false;
    };
    std::function<void(DocumentChoice &choice)> ChooseDocument;
};

DocumentChooserHooks &documentChooserHooks();
