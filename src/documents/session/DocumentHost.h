#pragma once

#include <QString>

class QMdiArea;
class QMenu;
class Recordset;

// What the documents and the archive need of the main window that hosts them:
// the identity of the current document, the area its forms live in and their
// commands, the goods counters and the stop button. The main window implements
// it and registers itself while it lives.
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

    // The document forms' area and the menu their boxes offer.
    virtual QMdiArea *documentArea() const = 0;
    virtual QMenu *editMenu() const = 0;
    // Shows or hides a menu item or toolbar button by name ("mnuFileOpen_1").
    virtual void setItemVisible(const QString &name, bool visible) = 0;
    // Enables ("Edit", "Goods" ...) the commands of an open document form, or disables them.
    virtual void SwitchOn(const QString &WhatToSwitch) = 0;
    virtual void SwitchOff(const QString &WhatToSwitch) = 0;

    // The goods counter ("" empties it) and the number of the goods item shown.
    virtual void setGoodsCount(const QString &text) = 0;
    virtual QString currentGoods() const = 0;
    virtual void setCurrentGoods(const QString &text) = 0;
    // The goods rows of the current document and their re-reading after a change.
    virtual Recordset *goodsRecordset() const = 0;
    virtual void SetMDIData() = 0;

    // The stop button of the lower bar, for long runs over several documents.
    virtual bool StopButtonPressed() const = 0;
    virtual void StopButtonRelease() = 0;
    virtual void StopButtonHide() = 0;
};

// The host of the program, null while there is no main window.
DocumentHost *documentHost();
void setDocumentHost(DocumentHost *host);
