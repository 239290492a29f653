/*
 * Edits the goods of one transit declaration: a goods grid on top, six grids with the details of
 * the current item below it, and the item's two party frames. Moving in the goods grid runs
 * showItem, which first stores what was typed for the old item, then filters the lower grids by
 * the new item's number and binds the party boxes to its row. m_item and m_itemBookmark hold the
 * item on show, and storing relies on them still naming the old one. Data goes through the current
 * DocumentSession, which is looked up again on each use. Closing commits everything before the
 * grids are released.
 */
#include "forms/ie15/IE15CargoForm.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "forms/ie15/IE15FormLayout.h"
#include "forms/ie15/IE15Grid.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/classifiers/mdlClassificatorCommon.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kItem = QStringLiteral("ITEMNUMBER");

// The caption of a lower grid or party frame: its own text up to " № ", and the item's number.
QString itemCaption(const QString &caption, int item)
{
    // An earlier number is cut off first, because callers pass captions that may already have one:
    // "Грузоотправитель товара № 3" with item 5 becomes "Грузоотправитель товара № 5", and with
    // item 0 just "Грузоотправитель товара".
    const QString base = caption.section(QStringLiteral(" № "), 0, 0);
    return item > 0 ? base + QStringLiteral(" № ") + QString::number(item) : base;
}

} // namespace

IE15CargoForm::IE15CargoForm(const QString &docNum, bool hideOptionalFields, QWidget *parent)
    : QDialog(parent), DocNum(docNum), HideOptionalFields(hideOptionalFields)
{
    setObjectName(QStringLiteral("IE15CargoForm"));
    setWindowTitle(QStringLiteral("Информация о товарах транзитной декларации"));
    setModal(true);
    // The grids and party boxes must exist first: showGoods and applyOptionalFields use them
    // without checking.
    buildPage();
    m_binding.setForm(this);
    Grafa = new GrafaClass(this);
    showGoods();
    applyOptionalFields();
    if (DocumentSession *current = session())
        // Goods deleted or added are read again by the session: the grids follow once the grid's own work is done.
        connect(current, &DocumentSession::goodsChanged, this, [this] {
            QTimer::singleShot(0, this, [this] {
                // closeEvent releases the grids while the dialog object can still live, so a
                // refresh queued before closing must not fill them again.
                if (!m_closing)
                    showGoods();
            });
        });
}

IE15CargoForm::~IE15CargoForm()
{
    // Grafa was given this form, so it goes first, while the form's controls still exist; Qt
    // deletes the child widgets later, in the base destructor.
    delete Grafa;
}

QString IE15CargoForm::clsClassifCaller_CallerName() const
{
    return QStringLiteral("IE15CARGOFORM");
}

DocumentSession *IE15CargoForm::session() const
{
    // The session is never kept in a member: once another document is current, or this one is no
    // longer loaded, the result is null. Callers therefore test it before they write.
    DocumentSession *current = CurrentDocument::Session();
    return current && current->isLoaded() && current->kind() == 15 && current->nd() == DocNum && current->goods()
        ? current
        : nullptr;
}

// --- the page ---

void IE15CargoForm::buildPage()
{
    auto *outer = new QVBoxLayout(this);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto *page = new QWidget(area);
    auto *layout = new QVBoxLayout(page);
    m_grids[Goods] = new IE15Grid(this, QStringLiteral("GridInfo_0"), -1, QStringLiteral("Товары"),
                                  {{"ITEMNUMBER", "№ товара", 4},
                                   {"COMCODE", "Код по ТН ВЭД (F4)", 10},
                                   {"TYPE", "Тип декларации", 5},
                                   {"GOODSDESC", "Описание товара", 30},
                                   {"GROSSMASS", "Брутто", 10},
                                   {"NETMASS", "Нетто", 10},
                                   {"DISPCNTRY", "Код страны отправления (F4)", 4},
                                   {"DSTNCNTRY", "Код страны назначения (F4)", 4},
                                   {"CNT_COUNT", "Общее кол. контейнеров (F9)", 4},
                                   {"PACK_COUNT", "Общее кол. упаковок (F9)", 4}});
    m_grids[Containers] = new IE15Grid(this, QStringLiteral("GridInfo_1"), DocumentSession::IE015Containers,
                                       QStringLiteral("Контейнеры товара"), {{"CONTNUM", "Номер", 15}});
    m_grids[Packages] = new IE15Grid(this, QStringLiteral("GridInfo_2"), DocumentSession::IE015Packages,
                                     QStringLiteral("Упаковка товара"),
                                     {{"MARKS", "Маркировка и количество", 20},
                                      {"PACKKIND", "Код вида упаковки (F4)", 4},
                                      {"NUMPACKS", "Число грузовых мест", 6},
                                      {"NUMPIECES", "Число предметов", 6}});
    m_grids[Documents] = new IE15Grid(this, QStringLiteral("GridInfo_3"), DocumentSession::IE015Documents,
                                      QStringLiteral("Сопроводительные документы к товару"),
                                      {{"DOCTYPE", "Тип (F4)", 5}, {"DOCREF", "Номер", 15}, {"COMPLINFO", "Дополнение информации", 20}});
    m_grids[AdminRefs] = new IE15Grid(this, QStringLiteral("GridInfo_4"), DocumentSession::IE015AdminRefs,
                                      QStringLiteral("Административная ссылка к товару"),
                                      {{"DOCTYPE", "Тип (F4)", 5},
                                       {"DOCREF", "Номер", 15},
                                       {"COMPLINFO", "Дополнение информации (дата документа)", 20}});
    m_grids[SpecialConditions] = new IE15Grid(this, QStringLiteral("GridInfo_5"), DocumentSession::IE015SpecialConditions,
                                              QStringLiteral("Специальные условия к товару"),
                                              {{"ADDINFO", "Дополнительная информация", 20},
                                               {"ADDINFOCODE", "Код доп. инф.", 5},
                                               {"EXPFROMEC", "Экспорт из ЕС", 4},
                                               {"EXPFROMCOUNTRY", "Экспорт из страны, код (F4)", 4}});
    m_grids[RiskCodes] = new IE15Grid(this, QStringLiteral("GridInfo_6"), DocumentSession::IE015RiskCodes,
                                      QStringLiteral("Коды риска к товару"), {{"CODE", "Код (F4)", 4}, {"SENSQTY", "Количество", 8}});
    layout->addWidget(m_grids[Goods]->frame());
    m_grids[Goods]->frame()->setMinimumHeight(200);
    auto *lower = new QGridLayout;
    for (int g = Containers; g <= RiskCodes; ++g) {
        m_grids[g]->frame()->setMinimumHeight(130);
        lower->addWidget(m_grids[g]->frame(), (g - 1) / 3, (g - 1) % 3);
    }
    layout->addLayout(lower);
    auto *parties = new QHBoxLayout;
    m_parties[0] = buildParty(QStringLiteral("CNOR"), QStringLiteral("Грузоотправитель товара"));
    m_parties[1] = buildParty(QStringLiteral("CNEE"), QStringLiteral("Грузополучатель товара"));
    parties->addWidget(m_parties[0]);
    parties->addWidget(m_parties[1]);
    layout->addLayout(parties);
    area->setWidget(page);
    cmdClose = new QPushButton(QStringLiteral("Закрыть"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    outer->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });

    // The index is captured by value, so each handler keeps its own grid. m_item is read only when
    // a status text is asked for, so the text names the item then on show: for containers of item
    // 3, "Контейнеры товара № 3. F5 - копировать отмеченные записи".
    for (int g = Goods; g <= RiskCodes; ++g) {
        IE15Grid *grid = m_grids[g];
        connect(grid, &IE15Grid::keysWanted, this, [this, g] { fillKeys(Grid(g)); });
        connect(grid, &IE15Grid::statusTextWanted, this, [this, grid, g](QString &text) {
            if (g == Goods) {
                text = QStringLiteral("Информация о товарах");
                return;
            }
            text = itemCaption(grid->caption(), m_item)
                + (g == SpecialConditions ? QStringLiteral(". По приказу не заполняется") : QString())
                + QStringLiteral(". F5 - копировать отмеченные записи");
        });
        connect(grid, &IE15Grid::classifierAsked, this, [] {
            mdlClassificatorCommon::CallClassif();
            PendingError::clear();
        });
    }
    m_grids[Goods]->copiesRows = false;
    m_grids[Goods]->lengthLimits = {{QStringLiteral("CNT_COUNT"), 4}, {QStringLiteral("PACK_COUNT"), 4}};
    m_grids[RiskCodes]->lengthLimits = {{QStringLiteral("CODE"), 2}};
    connect(m_grids[Goods], &IE15Grid::moved, this, &IE15CargoForm::showItem);
    // A change in the rows of containers or packages writes their new number into the goods row at
    // once, so the totals in the upper grid follow the lower ones.
    connect(m_grids[Containers], &IE15Grid::rowsChanged, this, [this] { WriteCount(QStringLiteral("CNT_COUNT")); });
    connect(m_grids[Packages], &IE15Grid::rowsChanged, this, [this] { WriteCount(QStringLiteral("PACK_COUNT")); });
}

QGroupBox *IE15CargoForm::buildParty(const QString &prefix, const QString &caption)
{
    auto *frame = new QGroupBox(caption, this);
    auto *layout = new QGridLayout(frame);
    const int charWidth = QFontMetrics(font()).averageCharWidth();
    int row = 0;
    for (const IE15FormLayout::Box &b : IE15FormLayout::PartyBoxes(prefix)) {
        auto *line = new QLineEdit(frame);
        line->setObjectName(QStringLiteral("txt") + b.field);
        line->setMaxLength(b.chars);
        // Three characters more than the longest text: a box of 35 characters is 38 average widths
        // wide.
        line->setFixedWidth(charWidth * (b.chars + 3));
        auto *label = new QLabel(b.caption, frame);
        // applyOptionalFields finds the label of a hidden box through this link.
        label->setBuddy(line);
        layout->addWidget(label, row, 0);
        layout->addWidget(line, row++, 1, Qt::AlignLeft);
        m_boxes.insert(b.field, line);
        // The mapping keeps the address of m_itemRow, not a row. showItem only changes the
        // recordset inside it, so the boxes are mapped once and then serve every item.
        m_binding.addMapping(line, &m_itemRow, b.field);
    }
    return frame;
}

void IE15CargoForm::applyOptionalFields()
{
    if (!HideOptionalFields)
        return;
    // A column that the grid does not have is skipped.
    for (const char *field : {"TYPE", "DISPCNTRY", "DSTNCNTRY"})
        if (const TDBColumn column = m_grids[Goods]->column(QString::fromLatin1(field)); column.isValid())
            column.setVisible(false);
    // These boxes are only hidden: they stay in m_boxes and in the binding.
    for (const char *field : {"CNORINN", "CNORKPP", "CNEEINN", "CNEEKPP"})
        if (QLineEdit *line = box(QString::fromLatin1(field))) {
            line->setVisible(false);
            for (QLabel *label : line->parentWidget()->findChildren<QLabel *>())
                if (label->buddy() == line)
                    label->setVisible(false);
        }
    m_grids[SpecialConditions]->frame()->setVisible(false);
}

// --- showing ---

void IE15CargoForm::showGoods()
{
    // Typed party texts are stored before the goods grid is shown anew, while the row they belong
    // to is still known.
    saveItemBoxes();
    // A copy, because showing the goods can move the grid, and showItem then overwrites m_item.
    const int item = m_item;
    m_grids[Goods]->show(session());
    // The item on show stays current when it is still there.
    if (Recordset *rows = m_grids[Goods]->rows(); rows && item > 0) {
        // The row is looked up by item number, since its position may have changed with the new
        // reading. When the number is gone, the loop changes nothing and the row the grid stands
        // on is shown.
        for (int i = 0; i < rows->recordCount(); ++i)
            if (rows->valueAt(i, rows->fieldIndex(kItem)).toInt() == item) {
                rows->setBookmark(rows->bookmarkAt(i));
                m_grids[Goods]->grid()->followRecordset();
                break;
            }
    }
    // Called directly as well, so that the lower part is right even when the grid reports no move,
    // for example with no goods at all.
    showItem();
}

void IE15CargoForm::showItem()
{
    // WriteCount sets this while it updates the goods row; a move reported meanwhile must not
    // rebuild the lower grids under the user's edit.
    if (m_busy)
        return;
    // What was typed for the item on show stays with it.
    for (int g = Containers; g <= RiskCodes; ++g)
        m_grids[g]->commit();
    // This has to come before m_item and m_itemBookmark change, or the texts typed for the old
    // item would land in the row of the new one.
    saveItemBoxes();
    Recordset *rows = m_grids[Goods]->rows();
    const bool usable = rows && rows->isOpen() && rows->recordCount() > 0;
    if (usable && !rows->hasCurrent())
        rows->moveFirst();
    const bool current = usable && rows->hasCurrent();
    // Without a current row the item is 0 and the bookmark -1; the negative bookmark is what stops
    // saveItemBoxes and WriteCount from writing.
    m_item = current ? rows->value(kItem).toInt() : 0;
    m_itemBookmark = current ? rows->bookmark() : -1;
    DocumentSession *owner = session();
    for (int g = Containers; g <= RiskCodes; ++g) {
        IE15Grid *grid = m_grids[g];
        // With no goods the grid gets no session and is disabled, so no detail row can be entered
        // without an item to belong to.
        grid->show(usable ? owner : nullptr, kItem, m_item);
        grid->grid()->setEnabled(usable);
        grid->setFrameCaption(itemCaption(grid->caption(), m_item));
    }
    for (QGroupBox *party : m_parties) {
        party->setTitle(itemCaption(party->title(), m_item));
        party->setEnabled(usable);
    }
    // The boxes work on a clone, so placing it on a row does not move the goods grid. The clone is
    // put on the item's row explicitly.
    m_itemRow.recordset = current ? rows->clone() : nullptr;
    if (m_itemRow.recordset)
        m_itemRow.recordset->setBookmark(m_itemBookmark);
    m_itemRow.database = owner ? &owner->database() : nullptr;
    // Without a row to show, the boxes are emptied, so that the texts of the item before do not
    // stay on screen.
    if (m_itemRow.recordset && m_itemRow.recordset->hasCurrent())
        m_binding.show(m_itemRow);
    else
        for (QLineEdit *line : std::as_const(m_boxes))
            line->clear();
    PendingError::clear();
}

// The party boxes of the item that was on show go to its own goods row.
void IE15CargoForm::saveItemBoxes()
{
    // Nothing is written without a session, a bound row and a valid bookmark, or when the boxes
    // still match the row. This makes it cheap to call before every move, refresh and close.
    DocumentSession *owner = session();
    if (!owner || !m_itemRow.recordset || m_itemBookmark < 0 || !m_binding.changed(m_itemRow))
        return;
    // The clone is set back on the item's row, so the write does not depend on where it was left.
    m_itemRow.recordset->setBookmark(m_itemBookmark);
    m_binding.submit(*owner, {{&m_itemRow, true, m_itemBookmark}});
}

// --- rows ---

void IE15CargoForm::fillKeys(Grid g)
{
    IE15Grid *grid = m_grids[g];
    grid->column(QStringLiteral("IE015ID")).setText(DocNum);
    const TDBColumn item = grid->column(kItem);
    // Only a new row, whose bookmark is negative, gets a number, and only when none was typed:
    // with three rows in the grid it becomes 4. Existing items keep theirs, since the lower grids
    // find their rows by it.
    if (g == Goods) {
        // A new goods item takes the next number.
        if (grid->grid()->Bookmark() < 0 && item.Text().trimmed().isEmpty())
            item.setText(QString::number(grid->rowCount() + 1));
        return;
    }
    // Detail rows take the number of the item on show, which is how showItem finds them again;
    // with no item (0) the number is 1.
    item.setText(QString::number(std::max(m_item, 1)));
}

void IE15CargoForm::WriteCount(const QString &field)
{
    DocumentSession *owner = session();
    if (!owner || m_itemBookmark < 0)
        return;
    // Held until the method returns, because writing, saving and refreshing can each make the
    // goods grid report a move.
    const QScopedValueRollback<bool> busy(m_busy, true);
    const int count = m_grids[field == QLatin1String("CNT_COUNT") ? Containers : Packages]->rowCount();
    owner->setGoodsValue(m_itemBookmark, field, count);
    owner->save();
    m_grids[Goods]->grid()->Refresh();
    PendingError::clear();
}

void IE15CargoForm::commitAll()
{
    // The rows of the item on show first: a goods row written moves the grids to it.
    for (int g = RiskCodes; g >= Goods; --g)
        m_grids[g]->commit();
    saveItemBoxes();
}

void IE15CargoForm::closeEvent(QCloseEvent *event)
{
    // The close box commits the typed rows as "Закрыть" does.
    commitAll();
    // Set after the commit, which can itself queue a refresh, and before the release, so that this
    // refresh finds the flag and does nothing.
    m_closing = true;
    for (IE15Grid *grid : m_grids)
        grid->release();
    mdlStatusLine::ClearStatusText();
    QDialog::closeEvent(event);
}

void IE15CargoForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape takes the same way as the close button, so closeEvent commits the typed rows.
        close();
        return;
    }
    if (event->key() == Qt::Key_F9 && m_grids[Goods]->grid()->isAncestorOf(focusWidget())) {
        const int column = m_grids[Goods]->grid()->Col();
        WriteCount(m_grids[Goods]->grid()->Columns(column).DataField());
        return;
    }
    QDialog::keyPressEvent(event);
}

DataControl *IE15CargoForm::GetGridDataSource(QWidget *grid)
{
    // Gives the data of one of this form's own grids, without making a new object; for null or a
    // widget that is not one of these grids the result is null.
    for (IE15Grid *g : m_grids)
        if (grid && g->grid() == grid && grid->objectName().toUpper().startsWith(QLatin1String("GRIDINFO")))
            return &g->data();
    return nullptr;
}
