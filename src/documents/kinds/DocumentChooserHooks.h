#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class Database;
class QWidget;
class Recordset;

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
    // The numbers of documents the user marks in the journal chooser for a purpose.
    std::function<QStringList(int purpose, int docId, bool isGtd)> ChooseDocumentNds;
    // The field chooser "Выбор заполняемых полей": the text boxes of the form to copy; false when cancelled.
    std::function<bool(QWidget *form, QList<QWidget *> &boxes)> SelectFormDataFields;
    // "Копирование из Excel": sheet rows appended to a table through its open recordset. The window names the
    // target by its caption and receives the copy's callbacks by name (AutoCheckCurrentRecord); every row gets
    // the constants where the links left a field empty; the excluded fields (",ND,G32,") are not offered.
    struct ExcelCopyRequest
    {
        QWidget *window = nullptr;
        Database *db = nullptr;
        QString table;
        Recordset *rows = nullptr;
        QList<std::pair<QString, QVariant>> constants;
        QString excludedFields;
    };
    // True when rows were added.
    std::function<bool(const ExcelCopyRequest &request)> CopyFromExcel;
};

DocumentChooserHooks &documentChooserHooks();
