#pragma once

#include "forms/pages/PageDocForm.h"

#include <memory>
#include <optional>

class clsXmlView;
class Tir_XxFormGrids;

// The window of the TIR carnets of the office of departure (kinds 5 to 8, the header's
// JournalType 0 to 3): the header, the current goods item, the consignments (their grid and
// the boxes of the current one) and the other presented documents, all rows of the
// document's session. It keeps no number of its own: DocId comes from the header.
class Tir_XxForm : public PageDocForm
{
    Q_OBJECT
    Q_PROPERTY(int JournalType READ JournalType)

public:
    explicit Tir_XxForm(QWidget *parent = nullptr);
    ~Tir_XxForm() override;

    DataControl DataConsignment; // the consignments (jTIR_XX_CSGNT), the current one in its boxes
    DataControl DataPresDocs;    // the other presented documents (jTIR_XX_DOCS)

    // 5 to 8 for a header JournalType of 0 to 3; -1 for any other and when there is no header.
    Q_INVOKABLE int DocId() const override;
    int JournalType() const;
    // Saves the boxes of the header, the goods item and the current consignment.
    Q_INVOKABLE bool OnSave();
    Q_INVOKABLE void DataRefresh() override;
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *grid);
    // The box bound to a column: every column has one box on this page, so the boxes are
    // kept by column once the page stands (the box finder walks the page otherwise).
    Q_INVOKABLE QWidget *FindGrafa(const QString &FieldName);

    DataControl *dataControlNamed(const QString &name) override;
    QString nameOfDataControl(const DataControl *data) const override;

    // "= Перевозчик" (0) and "= Образец" (1).
    void cmdPrincipalAutofill_Click(int Index);
    // The one-goods check boxes of the three offices of destination.
    void chkOnlyOneGds_Click(int Index);
    // The XML mode of the carnet (its "для XML" boxes); null until the form is loaded.
    clsXmlView *XmlView() const { return objXmlView.get(); }

protected:
    void afterLoad() override;
    void boxLeft(QWidget *box) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectControls();
    void refreshSubTables();
    void followConsignment();
    void showConsignment();
    bool saveConsignment();
    void activateXmlView();
    void objXmlView_Change();
    void objXmlView_EnsureXmlViewFragment(int Index);
    void objXmlView_MigrateToXml();
    void copyBox(const QString &from, const QString &to);
    QWidget *consignmentGroup() const;

    std::unique_ptr<Tir_XxFormGrids> m_grids;
    std::unique_ptr<clsXmlView> objXmlView;
    std::optional<int> m_shownConsignment; // the bookmark of the consignment in the boxes
    bool m_following = false;
    QMetaObject::Connection m_sessionLink;
    QHash<QString, QWidget *> m_boxesByColumn; // upper-cased column -> its box // the session's re-read sub-tables shown again
};
