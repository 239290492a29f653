#pragma once

#include <QString>

class QMdiArea;
class QMenu;

// What the documents and the archive need of the main window that hosts them:
// the identity of the current document, the area its forms live in, the menu
// their boxes offer and the stop button. The main window implements it and
// registers itself while it lives; it works out its menus, toolbar and goods
// counter itself, from the document window in front and the session's signals.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // The current kind (-1: no journal) and archive number.
    virtual int DocId() const = 0;
    virtual void setDocId(int kind) = 0;
    virtual QString ND() const = 0;
    virtual void setND(const QString &nd) = 0;
    // Opens the current document into its form.
    virtual void ShowDocument() = 0;
    // Switches to the journal of kind and opens the document nd there.
    virtual void OpenDocumentInJournal(int kind, const QString &nd) = 0;
    // The document nd of kind has been deleted from the archive: when it is the current one, the
    // host names no document any more (and closes its window).
    virtual void forgetDocument(int kind, const QString &nd)
    {
        if (kind == DocId() && !nd.isEmpty() && nd == ND())
            setND(QString());
    }

    // The document forms' area and the menu their boxes offer.
    virtual QMdiArea *documentArea() const = 0;
    virtual QMenu *editMenu() const = 0;

    // The stop button of the lower bar, for long runs over several documents.
    virtual bool StopButtonPressed() const = 0;
    virtual void StopButtonRelease() = 0;
    virtual void StopButtonHide() = 0;
};

// The host of the program, null while there is no main window.
DocumentHost *documentHost();
void setDocumentHost(DocumentHost *host);
