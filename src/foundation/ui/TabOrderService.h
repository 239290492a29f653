#pragma once

#include <functional>
#include <memory>

class QWidget;

// The tab-order service of the document forms: the next box in tab order,
// the user's own tab order and the list of boxes shown as a dialog. The
// document layer offers it; every request gets a new service for its client
// form from the factory the document layer registers at start-up.
class TabOrderService
{
public:
    virtual ~TabOrderService() = default;

    // The next box after CurrentControl; false (and ResultControl the current one) when there is none.
    virtual bool FindNextControl(QWidget *CurrentControl, QWidget *&ResultControl) = 0;
    virtual bool FindNextGrafa(QWidget *CurrentControl, QWidget *&ResultControl) = 0;
    // The same, and the box found gets the focus.
    virtual bool MoveNextControl(QWidget *CurrentControl) = 0;
    virtual bool MoveNextGrafa(QWidget *CurrentControl) = 0;
    // Applies the user's stored order to the client form; true when applied.
    virtual bool SetTabIndexes() = 0;
    // Widens MaxTabIndex and MinTabIndex to the client form's tab stops.
    virtual bool FindLimitTabIndexes(int &MaxTabIndex, int &MinTabIndex) = 0;
    // The list of boxes shown modally, with or without the right to change
    // the order; true when it was closed with OK.
    virtual bool ShowDialog(bool ChangeEnabled) = 0;
};

namespace TabOrderServices {

using Factory = std::function<std::unique_ptr<TabOrderService>(QWidget *ClientForm)>;

// An empty factory removes it; without one every request answers false.
void SetFactory(Factory factory);
// A new service for the client form; none when no factory is registered or the form is none.
std::unique_ptr<TabOrderService> Create(QWidget *ClientForm);

} // namespace TabOrderServices
