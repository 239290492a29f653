#pragma once

#include "platform/commodity/CommodityReference.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The chooser of a commodity code: the sections, chapters and codes of the reference as a tree, standing on
// the given code (or on its chapter); typing into the search box keeps the lines whose code begins with the
// text or whose name holds it. OK takes the current code; a section or chapter is no answer.
class RJChooseCodeForm : public QDialog
{
    Q_OBJECT
public:
    RJChooseCodeForm(const QList<CommodityReference::Entry> &entries, const QString &initial, QWidget *owner = nullptr);

    // The code chosen when the dialog ended with OK; "" otherwise.
    QString chosenCode() const { return m_chosen; }
    // The code of the current line ("" for a section or chapter).
    QString currentCode() const;

    QLineEdit *txtSearch = nullptr;
    QTreeWidget *tvCodes = nullptr;

    // Shows the dialog (through its answerer in tests); the chosen code or "".
    static QString Choose(const QList<CommodityReference::Entry> &entries, const QString &initial, QWidget *owner);

public:
    void accept() override;

private:
    void fill(const QList<CommodityReference::Entry> &entries);
    void applySearch(const QString &text);
    void standOn(const QString &code);

    QString m_chosen;
};
