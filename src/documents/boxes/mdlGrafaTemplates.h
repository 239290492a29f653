#pragma once

#include <QString>
#include <QStringList>

class Recordset;
class QWidget;

// Sample values of boxes: one text per box, kept under MAIN\Defaults QEN of
// the program's settings key, named "<prefix>.<data field>". The prefix
// carries the box's table ("QENPRIM&DOP#<table>"), so the same column of the
// header and of the goods table has two samples. Line breaks are stored as
// the character 164 of code page 1251 (¤) and read back as CR LF. A box may
// stand for a group of boxes that are stored and put back together.
namespace mdlGrafaTemplates {

QString SampleTableId(const QString &formName = QString());
// The non-empty parts of (tableId, table) joined by "#".
QString SamplePrefix(const QString &tableId, const QString &table);
// The fields stored and put back together with field for a kind; the field alone when it starts no group.
QStringList SampleGroup(int kind, const QString &field);

void SaveSampleString(const QString &prefix, const QString &field, const QString &text);
QString ReadSampleString(const QString &prefix, const QString &field, const QString &defaultText = QString());

// mode 0 stores the sample of the active box of the active document form
// ("Запомнить как образец"), any other mode puts it back ("Вставить образец").
void ActiveControlSample(int mode);
// The same on the given document form (none: nothing happens).
void ActiveControlSample(int mode, QWidget *form);
// A text box or check box: its value, or with group the values of its group
// read through the form's box finder. A field of the group that the form has
// no control for keeps the sample stored before.
void SaveSampleValue(QWidget *form, QWidget *control, bool group);
// A text box or check box: its sample, or with group the samples of its
// group into the visible boxes. An empty sample is never written.
void PutSampleValue(QWidget *form, QWidget *control, bool group);
void PutSamplesIntoForm(QWidget *form);

// The samples into the current record (every field; with onlyEmpty only the
// empty ones). A record that the caller is adding or editing is left so.
void FillRecordFromSamples(int kind, Recordset &recordset, bool onlyEmpty);
void FillRecordsetFromSamples(int kind, Recordset &recordset, bool onlyEmpty);
void FillFieldFromSamples(int kind, Recordset &recordset, const QString &field, bool group, bool onlyEmpty);

// Moves the samples of the older naming ("QENPRIM&DOP.<field>") under the
// header table of each kind, once; True when done or not needed.
bool MigrateSamples2009();

} // namespace mdlGrafaTemplates
