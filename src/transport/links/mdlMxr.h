#pragma once

#include "transport/links/mdlMxrRegNum.h"

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

class QPushButton;

// The link to the warehouse program "Борхан" (MXR.EXE in the folder ZAV.INI [MXR] InstallPath
// names): a new declaration from one of its reports, exported as the declaration program's files
// into the exchange folder (the system-data folder) and read into the archive.
namespace mdlMxr {

// How long the program may take to say that its export window is up.
inline constexpr int kReadyTimeoutMs = 20000;

bool IsMxrInstalled();
// Runs the export; true when the program's export window came up (READY) and it ended by itself.
bool ExportFromMxr(int readyTimeoutMs = kReadyTimeoutMs);
// The files of the set under their configured names deleted, and the exported files ("vrk" + the
// configured name from its fourth character) renamed to them.
void CorrectFilenames_Dummy(const QString &folder);
// A new document of the current journal from the export, dated newDate and numbered for customsCode;
// true when one was made current.
bool NewDocFromMXR(const QString &newDate, const QString &customsCode, int readyTimeoutMs = kReadyTimeoutMs);

// The window shown while the warehouse program's export window is up; "Отмена" stops the program.
class MxrWaitForm : public QDialog
{
    Q_OBJECT
public:
    explicit MxrWaitForm(QWidget *parent = nullptr);
    QPushButton *cmdCancel = nullptr;
    bool Cancelled() const { return m_cancelled; }

    // A test sees the window once it is up (and may press "Отмена").
    using Answerer = DialogSeam::Answerers<MxrWaitForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<MxrWaitForm>::install(std::move(answerer)); }

protected:
    void reject() override;

private:
    bool m_cancelled = false;
};

} // namespace mdlMxr
