#pragma once

#include <QSet>
#include <QString>

class Recordset;
class QWidget;

// Which boxes of a document form are in use for a document kind. Every box
// (named by its data field) has one flag letter per kind: "T" shown, "F"
// hidden and emptied, "L" shown but locked against typing, "D" as designed.
// Built-in defaults are overridden by the user's flag strings, kept under
// VIS\<context> of the program's settings key, one string per box (value
// name: the upper-cased data field), one letter per position of a kind.
// The current kind is the current document's (CurrentDocument::DocId).
namespace mdlVisibility {

// Context and default flag string of a kind; both untouched for a kind without one.
void VisibilityContext(int kind, QString &context, QString &defaults);
// Context and caption of settings set 0-5 of the menu "Восстановить видимости граф".
bool GetVisibilitySet(int index, QString &context, QString &caption);
// Position of the kind's letter in the flag string; -1 for none.
int FlagPosition(int kind);
int GetFlagPosition();

QString ReadUserFlag(const QString &field, int position, int kind);
void WriteUserFlag(const QString &letter, const QString &field, int position, int kind);
QString GetUserFlag(const QString &field, int kind);
QString DefaultVisibilityFlag(const QString &field, int kind);
// The user's letter when it is not "D" and differs from the default, else the default.
QString GetEffectiveFlag(const QString &field, int kind, int position = -1);
// For the current kind: "D" gives defaultValue, "F" False, "T" and "L" True.
bool GetVisibilityFlag(const QString &field, bool defaultValue);

QString FlagLetter(bool visible, bool enabled);
bool IsClosedFlag(const QString &letter);
// Stores the letter of (visible, enabled) for the current kind.
void SaveVisibilityFlag(const QString &field, bool visible, bool enabled, int position = -1);

void ApplyVisibilityFlag(const QString &letter, QWidget *control);
// Every text box and check box of the form as the flags of the current kind say.
void ApplyVisibility(QWidget *form);

// The upper-cased names of the recordset's fields that are closed ("F") for the kind.
void CollectClosedFields(const Recordset &fields, int kind, QSet<QString> &collection);
// Empties the closed fields in every record; always False.
bool ClearClosedGrafas(Recordset &recordset, int kind);

// Whether the user has own settings for set index (its key exists).
bool HasUserVisibility(int index);
// Deletes the user's settings of set index after asking.
void RestoreDefaultVisibility(int index);

} // namespace mdlVisibility
