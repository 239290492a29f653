#pragma once

#include "documents/kinds/DocumentKinds.h"
#include "exchange/automation/AutomationObject.h"

// The general entry of the maker's other programs: result and document-kind
// constants, readiness, loading a document from an XML file through the
// converter, opening a document in its form, showing and hiding the main
// window. It never answers with an error of its own: every member answers
// with its constants or an empty result.
class clsZAV_QEN : public AutomationObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.clsZAV_QEN")
    Q_PROPERTY(int gcQenInternalError READ gcQenInternalError CONSTANT)
    Q_PROPERTY(int gcQenOk READ gcQenOk CONSTANT)
    Q_PROPERTY(int gcQenInvalidDocId READ gcQenInvalidDocId CONSTANT)
    Q_PROPERTY(int gcQenInvalidParams READ gcQenInvalidParams CONSTANT)
    Q_PROPERTY(int gcQenInvalidTemplateId READ gcQenInvalidTemplateId CONSTANT)
    Q_PROPERTY(int gcQenInitIsGoingOn READ gcQenInitIsGoingOn CONSTANT)
    Q_PROPERTY(int gcQenCancel READ gcQenCancel CONSTANT)
    Q_PROPERTY(int gcNoDoc READ gcNoDoc CONSTANT)
    Q_PROPERTY(int gcDeclEx READ gcDeclEx CONSTANT)
    Q_PROPERTY(int gcDeclIm READ gcDeclIm CONSTANT)
    Q_PROPERTY(int gcDeclTr READ gcDeclTr CONSTANT)
    Q_PROPERTY(int gcDeclPr READ gcDeclPr CONSTANT)
    Q_PROPERTY(int gcDeclAllTD READ gcDeclAllTD CONSTANT)
    Q_PROPERTY(int gcTirEx READ gcTirEx CONSTANT)
    Q_PROPERTY(int gcTirIm READ gcTirIm CONSTANT)
    Q_PROPERTY(int gcTirTr READ gcTirTr CONSTANT)
    Q_PROPERTY(int gcTirPr READ gcTirPr CONSTANT)
    Q_PROPERTY(int gcPril6 READ gcPril6 CONSTANT)
    Q_PROPERTY(int gcTir6 READ gcTir6 CONSTANT)
    Q_PROPERTY(int gcPril8 READ gcPril8 CONSTANT)
    Q_PROPERTY(int gcPMtt6 READ gcPMtt6 CONSTANT)
    Q_PROPERTY(int gcDeclTrKD READ gcDeclTrKD CONSTANT)
public:
    explicit clsZAV_QEN(const QString &owner, QObject *parent = nullptr);

    static int gcQenInternalError() { return -1; }
    static int gcQenOk() { return 0; }
    static int gcQenInvalidDocId() { return 1; }
    static int gcQenInvalidParams() { return 2; }
    static int gcQenInvalidTemplateId() { return 3; }
    static int gcQenInitIsGoingOn() { return 4; }
    static int gcQenCancel() { return 10; }
    static int gcNoDoc() { return ::gcNoDoc; }
    static int gcDeclEx() { return ::gcDeclEx; }
    static int gcDeclIm() { return ::gcDeclIm; }
    static int gcDeclTr() { return ::gcDeclTr; }
    static int gcDeclPr() { return ::gcDeclPr; }
    static int gcDeclAllTD() { return ::gcDeclAllTD; }
    static int gcTirEx() { return ::gcTirEx; }
    static int gcTirIm() { return ::gcTirIm; }
    static int gcTirTr() { return ::gcTirTr; }
    static int gcTirPr() { return ::gcTirPr; }
    static int gcPril6() { return ::gcPril6; }
    static int gcTir6() { return ::gcTir6; }
    static int gcPril8() { return ::gcPril8; }
    static int gcPMtt6() { return ::gcPMtt6; }
    static int gcDeclTrKD() { return ::gcDeclTrKD; }

public Q_SLOTS:
    // gcQenOk once start-up has finished, gcQenCancel before.
    int IsReady();
    // The archive number of the document loaded from the file ("" when nothing
    // was loaded, the program is not ready or the file cannot be read).
    QString LoadDocument(const QString &FileName);
    // The kind of the document the last LoadDocument created; gcNoDoc before one or while not ready.
    int LastLoadedJournalId();
    // Opens DocId in its journal and form: gcQenOk, gcQenInternalError, or
    // gcQenInitIsGoingOn while starting. DocTypeId gcNoDoc takes the last loaded kind.
    int OpenDocument(int DocTypeId, const QString &DocId);
    // OpenDocument with the kind the converter's scheme list gives the scheme.
    int OpenDocumentConv(const QString &ZavConvSchemaId, const QString &DocId);
    void ShowWindow();
    void HideWindow();

private:
    int m_lastLoadedJournalId = -1;
};
