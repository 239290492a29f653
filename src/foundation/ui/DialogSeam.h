#pragma once

#include <functional>
#include <utility>

class QDialog;

// How the program's own modal dialogs are shown. A test installs an answerer
// for a dialog (it reads the built dialog and presses its buttons); without
// one the dialog runs modally, except on the offscreen platform, where no
// one could answer it: there it is built, left unanswered and closed.
namespace DialogSeam {

// Shows dialog modally, or hands it to answerer when one is given.
void run(QDialog &dialog, const std::function<void(QDialog &)> &answerer);

// True where no modal dialog may wait for a person (the offscreen platform).
bool noPersonToAnswer();

// While one lives, dialogs without an answerer run modally on the offscreen
// platform too: a test answers them through their widgets, as a user does.
class ModalRun
{
public:
    ModalRun();
    ~ModalRun();
    ModalRun(const ModalRun &) = delete;
    ModalRun &operator=(const ModalRun &) = delete;

private:
    bool m_before;
};

// The answerer a test installs for every dialog of the kind Form, and the
// showing of one of them through it.
template <class Form>
class Answerers
{
public:
    using Answerer = std::function<void(Form &)>;

    static void install(Answerer answerer) { installed() = std::move(answerer); }

    // The installed answerer, for a window shown without a modal run (a progress window).
    static Answerer installedAnswerer() { return installed(); }

    static void run(Form &form)
    {
        std::function<void(QDialog &)> answerer;
        if (const Answerer current = installed())
            answerer = [current](QDialog &d) { current(static_cast<Form &>(d)); };
        DialogSeam::run(form, answerer);
    }

private:
    static Answerer &installed()
    {
        static Answerer answerer;
        return answerer;
    }
};

} // namespace DialogSeam
