#include "documents/kinds/CurrentDocument.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/session/DocumentHost.h"

QString gCurrentND;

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
    DocumentHost *main = documentHost();
    return main ? main->DocId() : gcNoDoc;
}

QString ND()
{
    if (source().nd)
        return source().nd();
    DocumentHost *main = documentHost();
    return main ? main->ND() : QString();
}

void SetND(const QString &nd)
{
    if (source().setNd) {
        source().setNd(nd);
        return;
    }
    if (DocumentHost *main = documentHost())
        main->setND(nd);
}

Recordset *Goods()
{
    if (source().goods)
        return source().goods();
    DocumentHost *main = documentHost();
    return main ? main->goodsRecordset() : nullptr;
}

void RefreshGoods()
{
    if (source().refreshGoods) {
        source().refreshGoods();
        return;
    }
    if (DocumentHost *main = documentHost())
        main->SetMDIData();
}

void ShowGoodsCount(int count)
{
    if (source().showGoodsCount) {
        source().showGoodsCount(count);
        return;
    }
    DocumentHost *main = documentHost();
    if (!main)
        return;
    main->setGoodsCount(count < 0 ? QString() : QString::number(count));
}

int Resolve(int kind) { return kind == gcNoDoc ? DocId() : kind; }

} // namespace CurrentDocument
