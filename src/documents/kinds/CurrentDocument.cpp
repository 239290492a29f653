#include "documents/kinds/CurrentDocument.h"

#include "documents/kinds/DocumentKinds.h"
#include "shell/app/QENMDIForm.h"
#include "shell/app/mdlMain.h"

namespace CurrentDocument {

namespace {

Source &source()
{
    static Source s;
    return s;
}

} // namespace

void setSource(const Source &s) { source() = s; }

int DocId()
{
    if (source().docId)
        return source().docId();
    QENMDIForm *main = mdlMain::MainWindow();
    return main ? main->DocId() : gcNoDoc;
}

QString ND()
{
    if (source().nd)
        return source().nd();
    QENMDIForm *main = mdlMain::MainWindow();
    return main ? main->ND() : QString();
}

void SetND(const QString &nd)
{
    if (source().setNd) {
        source().setNd(nd);
        return;
    }
    if (QENMDIForm *main = mdlMain::MainWindow())
        main->setND(nd);
}

Recordset *Goods()
{
    if (source().goods)
        return source().goods();
    QENMDIForm *main = mdlMain::MainWindow();
    return main ? main->goodsRecordset() : nullptr;
}

void RefreshGoods()
{
    if (source().refreshGoods) {
        source().refreshGoods();
        return;
    }
    if (QENMDIForm *main = mdlMain::MainWindow())
        main->SetMDIData();
}

void ShowGoodsCount(int count)
{
    if (source().showGoodsCount) {
        source().showGoodsCount(count);
        return;
    }
    QENMDIForm *main = mdlMain::MainWindow();
    if (!main)
        return;
    main->setGoodsCount(count < 0 ? QString() : QString::number(count));
}

int Resolve(int kind) { return kind == gcNoDoc ? DocId() : kind; }

} // namespace CurrentDocument
