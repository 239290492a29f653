/*
 * Adapts frmTabIndexService to the TabOrderService interface: install registers a factory, and the
 * object it makes passes its calls on to the dialog.
 */
#include "documents/boxes/TabIndexServiceRequests.h"

#include "documents/boxes/frmTabIndexService.h"
#include "foundation/ui/TabOrderService.h"

namespace TabIndexServiceRequests {
namespace {

// Holds the dialog by value, so the dialog lives exactly as long as the request and shares no
// members with another one.
class Requests : public TabOrderService
{
public:
    explicit Requests(QWidget *clientForm) { m_dialog.ClientForm = clientForm; }

    bool FindNextControl(QWidget *current, QWidget *&result) override
    {
        return m_dialog.FindNextControl(current, result);
    }
    bool FindNextGrafa(QWidget *current, QWidget *&result) override { return m_dialog.FindNextGrafa(current, result); }
    bool MoveNextControl(QWidget *current) override { return m_dialog.MoveNextControl(current); }
    bool MoveNextGrafa(QWidget *current) override { return m_dialog.MoveNextGrafa(current); }
    bool SetTabIndexes() override { return m_dialog.SetTabIndexes(); }
    bool FindLimitTabIndexes(int &maxTabIndex, int &minTabIndex) override
    {
        return m_dialog.FindLimitTabIndexes(maxTabIndex, minTabIndex);
    }
    bool ShowDialog(bool changeEnabled) override
    {
        // Must be set before the dialog opens, because its own ShowDialog takes no argument.
        m_dialog.bTabIndexChangeEnabled = changeEnabled;
        return m_dialog.ShowDialog();
    }

private:
    frmTabIndexService m_dialog;
};

} // namespace

void install()
{
    // No dialog is built yet; that happens when the factory is called with a client form.
    TabOrderServices::SetFactory([](QWidget *clientForm) { return std::make_unique<Requests>(clientForm); });
}

} // namespace TabIndexServiceRequests
