#pragma once

#include <QString>

#include <functional>

class Recordset;

extern QString gCurrentND; // the archive number of the current document

// The identity of the current document as the main window holds it: its kind
// (DocId), its archive number (ND) and its goods rows. Read from the
// document host (the main window) unless a source is set (tests set one).
namespace CurrentDocument {

struct Source
{
    std::function<int()> docId;
    std::function<QString()> nd;
    std::function<void(const QString &nd)> setNd; // makes another number current
    std::function<Recordset *()> goods;      // the goods rows of the current document, or null
    std::function<void()> refreshGoods;     // re-reads the goods rows after a change
    std::function<void(int count)> showGoodsCount; // the goods-count label; -1 empties it
};

// An empty source goes back to the document host.
void setSource(const Source &source);

// gcNoDoc (-1) when there is no host.
int DocId();
QString ND();
void SetND(const QString &nd);
Recordset *Goods();
void RefreshGoods();
void ShowGoodsCount(int count);

// kind, or the current kind when kind is -1.
int Resolve(int kind);

} // namespace CurrentDocument
