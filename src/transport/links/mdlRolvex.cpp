/*
 * Holds the single connection object to the other program, opens it on demand and turns its
 * failures into messages. OpenTrainState creates the object, lets InitTrainState open it with
 * retries, and keeps it only if it really is open. Callers that need it briefly put a KeepAsFound
 * guard first, so a state they had to open is closed again while one already open stays. Failures
 * arrive through PendingError and are cleared once reported.
 */
#include "transport/links/mdlRolvex.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "platform/rolvex/DocumentFactory.h"
#include "platform/rolvex/RolvexProgram.h"
#include "platform/rolvex/TrainState.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <memory>

namespace mdlRolvex {

namespace {

const QString kUnusable = QStringLiteral("Не удаётся воспользоваться объектами программы \"Мерилан\".");

// The letters setting "Разрешить почту": the state is opened in its letter mode.
bool lettersAllowed()
{
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER")),
                                        QStringLiteral("Разрешить почту"), false);
}

// Returned by reference because the functions below both assign and reset the one pointer; it is
// empty whenever no state is open.
std::unique_ptr<Rolvex::TrainState> &trainState()
{
    static std::unique_ptr<Rolvex::TrainState> state;
    return state;
}

// Releases a state this call opened, so that the caller finds things as they were.
class KeepAsFound
{
public:
    KeepAsFound() : m_wasOpen(trainState() != nullptr) {}
    ~KeepAsFound()
    {
        if (!m_wasOpen)
            CloseTrainState();
    }

private:
    bool m_wasOpen;
};

} // namespace

Rolvex::TrainState *GetTrainState()
{
    return trainState().get();
}

// The errors tested first cannot be mended by trying again, so they get their own message and
// GiveUp. Others go to the general database handler, whose answer is narrowed to Retry or GiveUp.
// The pending error is cleared on each path, so a retry does not start with the old one.
int HandleTrainStateError()
{
    const qint32 number = PendingError::number();
    if (number == 91 || number == Rolvex::kCannotCreate) {
        PendingError::clear();
        MsgBox(kUnusable, MessageSeam::Critical);
        return ErrorHandle::GiveUp;
    }
    if (number == 438) {
        PendingError::clear();
        MsgBox(QStringLiteral("Несовместимая (устаревшая или опередившая) версия программы \"Мерилан\" препятствует "
                              "нормальной работе. Необходимо обновить программы до последних версий."),
               MessageSeam::Critical);
        return ErrorHandle::GiveUp;
    }
    const int answer = ErrorHandle::HandleDbError(kUnusable);
    PendingError::clear();
    return answer == ErrorHandle::Retry ? ErrorHandle::Retry : ErrorHandle::GiveUp;
}

bool InitTrainState()
{
    Rolvex::TrainState *state = GetTrainState();
    if (!state)
        return false;
    // Runs until the state opens or a failure ends it; only a Retry answer brings another
    // OpenState on the same object.
    for (;;) {
        if (state->OpenState())
            return true;
        if (PendingError::number() == Rolvex::kFail) {
            PendingError::clear();
            MsgBox(QStringLiteral("Ошибка в пути к базе данных. Проверьте настройки программы \"Мерилан\"."),
                   MessageSeam::Critical);
            return false;
        }
        if (HandleTrainStateError() != ErrorHandle::Retry)
            return false; // given up: the state is not open
    }
}

bool OpenTrainState()
{
    if (trainState())
        return true;
    trainState() = Rolvex::CreateTrainState();
    if (!trainState()) {
        HandleTrainStateError();
        return false;
    }
    // Dropping the object after a failed opening keeps the rule that a non-empty pointer means a
    // usable state, on which the early return above relies.
    if (!InitTrainState() || !trainState()->IsStateOpen()) {
        trainState().reset();
        return false;
    }
    trainState()->SetPDMode(lettersAllowed() ? 1 : 0);
    return true;
}

bool CloseTrainState()
{
    if (!trainState())
        return true;
    trainState()->CloseState();
    trainState().reset();
    return true;
}

bool TrainStateAvailable()
{
    if (trainState())
        return true;
    // The trial object is destroyed within the next statement. An error it leaves is cleared only
    // if none was pending before, so that a caller's own error is not lost.
    const bool hadPending = PendingError::isSet();
    const bool available = Rolvex::CreateTrainState() != nullptr;
    if (!hadPending)
        PendingError::clear();
    return available;
}

QString GetTrainDatabasePath()
{
    KeepAsFound keep;
    if (!OpenTrainState())
        return QString();
    return trainState()->DatabasePath();
}

void PrintDoc(int packageId, bool flag)
{
    // Declared before the factory and so destroyed after it: the state is closed only when the
    // factory is gone.
    KeepAsFound keep;
    if (!OpenTrainState())
        return;
    const QString place = QStringLiteral("mdlRolvex.PrintDoc");
    std::unique_ptr<Rolvex::DocumentFactory> factory = Rolvex::CreateDocumentFactory();
    if (!factory) {
        ErrorHandle::ShowError(place);
        PendingError::clear();
        return;
    }
    factory->Initialize(trainState()->DatabasePath());
    if (!factory->ShowPackageForm(packageId, flag)) {
        ErrorHandle::ShowError(place);
        PendingError::clear();
    }
}

int &gDocPackageId()
{
    static int id = 0;
    return id;
}

QString &gDocPackageNd()
{
    static QString nd;
    return nd;
}

} // namespace mdlRolvex
