#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>

#include <functional>
#include <memory>

class MainGridClass;
class QCheckBox;
class QMenu;
class TDBGrid;

// "Телеграммы подтверждения оплаты": the payment confirmation telegrams of
// the transport-documents database, to pick the telegram (and with it the
// expeditor) of a wagon. It only answers its caller.
class RailTlgForm : public QDialog
{
    Q_OBJECT
public:
    explicit RailTlgForm(QWidget *parent = nullptr);
    ~RailTlgForm() override;

    // Set by the caller before ShowModal; read after it.
    qint32 ExpeditorId = 0;
    qint32 TlgId = 0;
    bool OK = false;

    // Loads the list and shows the dialog modally (an installed answerer gets it); a list that
    // could not be loaded closes the dialog at once.
    void ShowModal();
    using Answerer = std::function<void(RailTlgForm &)>;
    static void setAnswerer(Answerer answerer);

    bool InitData();
    Q_INVOKABLE void OnFilterChange() {}
    void cmdOK_Click();

    TDBGrid *grid() const { return m_grid; }
    QCheckBox *allExpeditors() const { return m_all; }
    DataControl &data() { return m_data; }

private:
    void buildControls();
    void showMenu();

    TDBGrid *m_grid = nullptr;
    QCheckBox *m_all = nullptr;
    QMenu *m_menu = nullptr;
    DataControl m_data;
    std::unique_ptr<MainGridClass> m_gridClass;
    bool m_loaded = false;
    bool m_loadFailed = false;
};
