#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// One name/value parameter of a call into a sibling program.
class clsZAVProgramParam
{
public:
    clsZAVProgramParam() = default;
    clsZAVProgramParam(const QString &name, const QString &value) : Name(name), Value(value) { }
    QString Name;
    QString Value;
};

using ZAVProgramParams = QList<std::shared_ptr<clsZAVProgramParam>>;

// What one sibling program tells its caller about itself. This class does nothing itself.
class clsZAVProgramIntf
{
public:
    virtual ~clsZAVProgramIntf() = default;
    virtual QString ProgTitle() const { return QString(); }
    virtual QString ProgId() const { return QString(); }
    virtual QString ProgPath() const { return QString(); } // the folder of its library, ending in "/"
    virtual QString ProgDll() const { return QString(); }
    virtual void CorrectParamOnPop(clsZAVProgramParam &) { }
    virtual bool DLLCall(const QString &, qint32, QByteArray *) { return false; }
    virtual void DLLUnloadModuleCall() { }
};

// The caller of a sibling program's library: packs the parameters into the
// 32,768-byte block (count, then length and ANSI bytes of each name and value,
// little-endian), has the library's routine called and reads the answer back
// from the same block. The library is one of those compiled into this program
// (ProgramLibraries), taken only when the client's folder holds its file.
class clsZAVProgram
{
public:
    static constexpr int kBlockSize = 32768;
    static constexpr qint32 kMaxParams = 1000;
    static constexpr qint32 kMaxText = 10000;

    clsZAVProgram() = default;
    ~clsZAVProgram();
    clsZAVProgram(const clsZAVProgram &) = delete;
    clsZAVProgram &operator=(const clsZAVProgram &) = delete;

    void setClientProgramClass(clsZAVProgramIntf *objNewValue);
    QString FindZAVProgPath(const QString &ActualPath);
    bool ZAVProgCall(const QString &sFunctionName, qint32 aFunctionNo, ZAVProgramParams &Params, bool NoMsg);
    bool ZAVProgCallWithoutParams(const QString &sFunctionName, qint32 aFunctionNo, bool NoMsg);
    void FreeZAVProg(bool NoMsg);
    bool isLoaded() const { return !m_module.isEmpty(); }

    // The block of a parameter list; false (with the message) when a parameter is missing or does not fit.
    static bool ParamPush(const ZAVProgramParams &params, QByteArray &block);
    // The answer of a block; false (with the message) when it is not a whole, sound list inside the block.
    bool ParamPop(const QByteArray &block, ZAVProgramParams &params);

private:
    static bool ParamPushStr(QByteArray &block, qsizetype &pos, const QString &text);
    static bool ParamPopStr(const QByteArray &block, qsizetype &pos, QString &text);
    bool LoadProgDll(bool NoMsg);
    bool CallProgFunction(const QString &sFunctionName, qint32 aFunctionNo, QByteArray &block, bool NoMsg);

    clsZAVProgramIntf *m_client = nullptr;
    QString m_title;
    QString m_id;
    QString m_path;
    QString m_dll;
    QString m_module; // the library in use; empty while none is
};
