#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Database;
class clsUnboundColumnFetchInfo;

// The classifier browser: the rows of a classifier's statement in a grid, to
// search, filter, sort, edit where allowed and choose from. The opener sets
// the public members, calls ShowModal and reads OK and Response.
class VrkInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit VrkInfoForm(QWidget *parent = nullptr);
    ~VrkInfoForm() override;

    QString FormCaption;
    QString SQLStmt;
    QString SQLStmtAlt;
    QString MainSQLCaption;
    QString AltSQLCaption;
    bool isArc = false;
    QString AltDbName;
    Database *AltDb = nullptr; // not closed by the window
    QString FooterDataField;
    int VisFieldsCount = 0;
    QString InitialText;
    bool isAddAllowed = false;
    bool ModeDontGiveAChoice = false;
    QString RestoreDataProcName;

    void setJoinInfo(const QList<clsUnboundColumnFetchInfo> &joins);
    // (field name, constant) written into every added row.
    void setUpdateConstantsInfo(const QList<QPair<QString, QString>> &pairs);

    // Out: a row was chosen, and its fields keyed by the upper-cased field name,
    // in field order.
    bool OK = false;
    QList<QPair<QString, QVariant>> Response;
    QVariant responseValue(const QString &fieldName) const;

    void ShowModal();
    using Answerer = DialogSeam::Answerers<VrkInfoForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<VrkInfoForm>::install(std::move(answerer)); }

private:
    QList<clsUnboundColumnFetchInfo> m_joins;
    QList<QPair<QString, QString>> m_updateConstants;
};
