/*
 * Calls a routine in a sibling program's library by passing a parameter list through one
 * fixed-size byte block. A client object must be set first with setClientProgramClass, since it
 * names the program and makes the actual call. ZAVProgCall then packs the list with ParamPush,
 * loads the library on demand through CallProgFunction and unpacks the same block with ParamPop
 * into the list it was given. m_module alone tells whether a library is in use, and FreeZAVProg,
 * which the destructor also runs, ends that state.
 */
#include "shell/links/clsZAVProgram.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/CodePage.h"
#include "platform/finance/ProgramLibraries.h"
#include "shell/settings/mdlZAVTools.h"

#include <QDir>
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QtEndian>

namespace {

void critical(const QString &text) { MsgBox(text, MessageSeam::Critical); }

QString withSlash(const QString &folder)
{
    // An empty folder stays empty, so FindZAVProgPath can still recognise "not found"; a lone "/"
    // would point at the root.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder
                                                                                                        : folder + QLatin1Char('/');
}

// The native handle of the program's main window; 0 when none is made.
QString applicationHandle()
{
    // The first QMainWindow in the list is taken. internalWinId gives 0 for a window that has no
    // native handle yet and, unlike winId, does not create one.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(top))
            return QString::number(quint64(window->internalWinId()));
    return QStringLiteral("0");
}

} // namespace

clsZAVProgram::~clsZAVProgram() { FreeZAVProg(false); }

void clsZAVProgram::setClientProgramClass(clsZAVProgramIntf *objNewValue)
{
    // The client is not owned here. It must outlive this object or be replaced by null, because
    // the destructor still calls it while a library is loaded.
    m_client = objNewValue;
    if (!m_client)
        return;
    m_title = m_client->ProgTitle();
    m_id = m_client->ProgId();
    m_path = m_client->ProgPath();
    m_dll = m_client->ProgDll();
}

QString clsZAVProgram::FindZAVProgPath(const QString &ActualPath)
{
    if (!m_client)
        return ActualPath;
    const QString folder = withSlash(mdlZAVTools::FindProgramPath(m_id));
    if (!folder.isEmpty() && QFileInfo(folder + m_dll).isFile())
        return folder;
    MsgBox(QStringLiteral("Не удалось найти модуль ") + m_title, MessageSeam::Information);
    return ActualPath;
}

bool clsZAVProgram::ParamPushStr(QByteArray &block, qsizetype &pos, const QString &text)
{
    const QByteArray bytes = CodePage::toCp1251(text);
    // The text must end before the last byte of the block, so a zero byte remains after it. At pos
    // 4 the longest text is 32,759 bytes (4 + 4 + 32,759 = 32,767); one more is refused.
    if (pos + 4 + bytes.size() >= kBlockSize) {
        critical(QStringLiteral("Ошибка при передаче данных: переполнение буфера параметров"));
        return false;
    }
    qToLittleEndian(qint32(bytes.size()), block.data() + pos);
    block.replace(pos + 4, bytes.size(), bytes);
    pos += 4 + bytes.size();
    return true;
}

bool clsZAVProgram::ParamPush(const ZAVProgramParams &params, QByteArray &block)
{
    block.fill('\0', kBlockSize);
    // The first four bytes are kept for the count, which is written once all parameters fit. One
    // parameter A=12 puts length 1 at 4, "A" at 8, length 2 at 9 and "12" at 13, leaving pos at
    // 15.
    qsizetype pos = 4;
    for (const auto &param : params) {
        if (!param) {
            critical(QStringLiteral("Ошибка при передаче данных: класс параметра не инициализирован"));
            return false;
        }
        if (!ParamPushStr(block, pos, param->Name) || !ParamPushStr(block, pos, param->Value))
            return false;
    }
    qToLittleEndian(qint32(params.size()), block.data());
    return true;
}

bool clsZAVProgram::ParamPopStr(const QByteArray &block, qsizetype &pos, QString &text)
{
    if (pos + 4 > block.size()) {
        critical(QStringLiteral("Ошибка при приеме параметров: ответ выходит за границу буфера"));
        return false;
    }
    const qint32 length = qFromLittleEndian<qint32>(block.constData() + pos);
    // A negative length has to be refused here: it would pass the end check below and move pos
    // backwards, as -8 read at 20 would give 16.
    if (length < 0 || length > kMaxText) {
        critical(QStringLiteral("Ошибка при приеме параметров: слишком длинная строка (") + QString::number(length)
                 + QStringLiteral(">") + QString::number(kMaxText) + QStringLiteral(")"));
        return false;
    }
    // The answer ends inside the block: nothing past it is ever read.
    if (pos + 4 + length > block.size()) {
        critical(QStringLiteral("Ошибка при приеме параметров: ответ выходит за границу буфера"));
        return false;
    }
    text = length == 0 ? QString() : CodePage::fromCp1251(block.mid(pos + 4, length));
    pos += 4 + length;
    return true;
}

bool clsZAVProgram::ParamPop(const QByteArray &block, ZAVProgramParams &params)
{
    // The list is emptied before anything is checked, and a failure halfway leaves the parameters
    // read so far in it. Its contents count only when true is returned.
    params.clear();
    if (block.size() < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(block.constData());
    if (count < 0 || count > kMaxParams) {
        critical(QStringLiteral("Ошибка при приеме параметров: слишком большое число параметров (") + QString::number(count)
                 + QStringLiteral(">") + QString::number(kMaxParams) + QStringLiteral(")"));
        return false;
    }
    qsizetype pos = 4;
    for (qint32 i = 0; i < count; ++i) {
        auto param = std::make_shared<clsZAVProgramParam>();
        if (!ParamPopStr(block, pos, param->Name) || !ParamPopStr(block, pos, param->Value))
            return false;
        if (m_client)
            m_client->CorrectParamOnPop(*param);
        params.append(param);
    }
    return true;
}

bool clsZAVProgram::LoadProgDll(bool NoMsg)
{
    // The path is asked for again on each load, while the title and library name stay as they were
    // when the client was set.
    if (m_client)
        m_path = m_client->ProgPath();
    const QString path = withSlash(m_path) + m_dll;
    if (m_path.isEmpty() || !QFileInfo(path).isFile()) {
        // NoMsg silences only a missing path or file; a library unknown to ProgramLibraries is
        // reported regardless.
        if (!NoMsg)
            critical(m_path.isEmpty() ? QStringLiteral("Не задан путь к ") + m_title
                                      : QStringLiteral("Файл не найден: ") + QDir::toNativeSeparators(path));
        return false;
    }
    if (!ProgramLibraries::knows(m_dll)) {
        // 126: the module is not one this program knows.
        critical(QStringLiteral("Ошибка 126 выполнения LoadLibrary ") + QDir::toNativeSeparators(path));
        return false;
    }
    m_module = m_dll;
    return true;
}

bool clsZAVProgram::CallProgFunction(const QString &sFunctionName, qint32 aFunctionNo, QByteArray &block, bool NoMsg)
{
    if (!m_client)
        return false;
    // The file check runs only while nothing is loaded, so later calls skip it until FreeZAVProg
    // clears m_module.
    if (!isLoaded() && !LoadProgDll(NoMsg))
        return false;
    if (!ProgramLibraries::find(m_module, sFunctionName))
        return false;
    return m_client->DLLCall(sFunctionName, aFunctionNo, &block);
}

bool clsZAVProgram::ZAVProgCall(const QString &sFunctionName, qint32 aFunctionNo, ZAVProgramParams &Params, bool NoMsg)
{
    // This goes into the caller's own list and stays there when the call fails before ParamPop
    // empties it.
    Params.append(std::make_shared<clsZAVProgramParam>(QStringLiteral("APPLICATIONHANDLE"), applicationHandle()));
    QByteArray block;
    if (!ParamPush(Params, block))
        return false;
    if (!CallProgFunction(sFunctionName, aFunctionNo, block, NoMsg))
        return false;
    // The routine may have grown or cut the block; only its first 32,768 bytes are the answer.
    block.resize(kBlockSize);
    return ParamPop(block, Params);
}

bool clsZAVProgram::ZAVProgCallWithoutParams(const QString &sFunctionName, qint32 aFunctionNo, bool NoMsg)
{
    ZAVProgramParams params;
    return ZAVProgCall(sFunctionName, aFunctionNo, params, NoMsg);
}

void clsZAVProgram::FreeZAVProg(bool)
{
    // Without a loaded library there is nothing to release, so repeated calls do not notify the
    // client twice.
    if (!isLoaded())
        return;
    if (m_client)
        m_client->DLLUnloadModuleCall();
    m_module.clear();
}
