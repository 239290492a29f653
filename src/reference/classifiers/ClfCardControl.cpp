#include "reference/classifiers/ClfCardControl.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBColumn.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/StringUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kUnboundTag = QStringLiteral("Unbound Field");

// A Boolean as a grid cell shows it ("Да" / "Нет") or as a number (-1 True).
bool isTicked(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    bool number = false;
    const double n = text.toDouble(&number);
    if (number)
        return -n != 0;
    return text.compare(QStringLiteral("Да"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

ClfCardControl::ClfCardControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(s("FrameCardExternal"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_inner = new QWidget(m_scroll);
    m_inner->setObjectName(s("FrameCardInternal"));
    m_fieldsLayout = new QGridLayout(m_inner);
    m_fieldsLayout->setColumnStretch(1, 1);
    m_scroll->setWidget(m_inner);
    layout->addWidget(m_scroll, 1);
    auto *toolBar = new QWidget(this);
    toolBar->setObjectName(s("FrameCardToolBar"));
    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(0, 0, 0, 0);
    const char *captions[] = {"|<", "<", ">", ">|", "+"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), toolBar);
        b->setObjectName(QStringLiteral("cmdDataMove_%1").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { moveRecord(i); });
        row->addWidget(b);
        m_moves << b;
    }
    row->addStretch(1);
    layout->addWidget(toolBar);
}

TDBGrid *ClfCardControl::ParentGrid() const
{
    return m_grid;
}

void ClfCardControl::setParentGrid(TDBGrid *grid)
{
    m_grid = grid;
}

QString ClfCardControl::CardCaption(const QString &gridCaption)
{
    QString caption = gridCaption.trimmed();
    const int f4 = caption.indexOf(QStringLiteral("(F4"));
    if (f4 >= 0)
        caption = caption.left(f4).trimmed();
    if (caption.size() > 40)
        caption = caption.section(QLatin1Char('\n'), 0, 0).left(40) + s(" ...");
    return caption;
}

void ClfCardControl::InitVertSplitter(bool SplitterBeforeCard, bool SplitterIsMoveable,
                                      const QList<QWidget *> &Neighbours)
{
    m_splitterBeforeCard = SplitterBeforeCard;
    m_splitterIsMoveable = SplitterIsMoveable;
    m_neighbours.clear();
    for (QWidget *w : Neighbours)
        m_neighbours << w;
}

void ClfCardControl::clearFields()
{
    for (const Field &f : std::as_const(m_fields)) {
        delete f.label;
        delete f.text;
        delete f.check;
    }
    m_fields.clear();
}

void ClfCardControl::addField(const QString &caption, const QString &dataField, int type, int column)
{
    const int k = int(m_fields.size());
    Field f;
    f.dataField = dataField;
    f.column = column;
    f.type = type;
    f.label = new QLabel(CardCaption(caption), m_inner);
    f.label->setObjectName(QStringLiteral("Label1_%1").arg(k));
    f.text = new QLineEdit(m_inner);
    f.text->setObjectName(QStringLiteral("Text1_%1").arg(k));
    f.check = new QCheckBox(CardCaption(caption), m_inner);
    f.check->setObjectName(QStringLiteral("Check1_%1").arg(k));
    const QString tag = column < 0 ? kUnboundTag : QString();
    f.text->setProperty("Tag", tag);
    f.check->setProperty("Tag", tag);
    f.text->setReadOnly(true); // the card shows the row; the grid edits it
    if (type == DbTypes::Date)
        f.text->setMaxLength(10);
    else if (type == DbTypes::Text || type == DbTypes::Char || type == DbTypes::Memo) {
        if (m_data && m_data->recordset && column >= 0) {
            const int index = m_data->recordset->fieldIndex(dataField);
            const int size = index >= 0 ? m_data->recordset->fieldInfo(index).size : 0;
            if (size > 0 && type != DbTypes::Memo)
                f.text->setMaxLength(size);
        }
    }
    const bool boolean = type == DbTypes::Boolean;
    f.check->setVisible(boolean);
    f.text->setVisible(!boolean);
    f.label->setVisible(!boolean);
    m_fieldsLayout->addWidget(f.label, k, 0);
    m_fieldsLayout->addWidget(boolean ? static_cast<QWidget *>(f.check) : f.text, k, 1);
    m_fields << f;
}

void ClfCardControl::InitLayout(bool ProcessRegistry, const QString &RegistryContext, bool VisibleByDefault,
                                const QStringList &UnboundFields)
{
    if (!m_grid || !m_data || !parentWidget()) {
        MsgBox(s("Ошибка: карточка записи не инициализирована."), MessageSeam::Critical);
        return;
    }
    m_initialised = true;
    m_processRegistry = ProcessRegistry;
    clearFields();
    m_moves.value(4)->setVisible(m_grid->AllowAddNew());
    QList<int> columns;
    for (int c = 0; c < m_grid->ColumnCount(); ++c)
        columns << c;
    std::stable_sort(columns.begin(), columns.end(),
                     [this](int a, int b) { return m_grid->Columns(a).Order() < m_grid->Columns(b).Order(); });
    Recordset *rs = m_data->recordset.get();
    for (int c : std::as_const(columns)) {
        const TDBColumn column = m_grid->Columns(c);
        if (!column.Visible() || column.DataField().isEmpty())
            continue;
        const int index = rs ? rs->fieldIndex(column.DataField()) : -1;
        addField(column.Caption(), column.DataField(), index >= 0 ? rs->fieldInfo(index).type : DbTypes::Text, c);
    }
    for (const QString &description : UnboundFields) {
        const QStringList parts = description.split(QLatin1Char('&'));
        bool number = false;
        const int type = parts.value(2).toInt(&number);
        if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() || !number)
            continue;
        addField(parts[0], parts[1], type, -1);
    }
    m_fieldsLayout->setRowStretch(int(m_fields.size()), 1);
    MinValidHeight = m_inner->sizeHint().height() + m_moves.first()->sizeHint().height();
    m_savedCardWidth = width();
    m_savedNeighbourWidth = m_neighbours.isEmpty() || !m_neighbours.first() ? 0 : m_neighbours.first()->width();
    const QString form = m_grid->window() ? m_grid->window()->objectName().toUpper() : QString();
    m_key = mdlRegistry::GetProgramKeyPath(s("GRID\\") + form + QLatin1Char('\\') + m_grid->objectName().toUpper() +
                                           QLatin1Char('\\') + RegistryContext);
    const bool visible = ProcessRegistry ? Registry().GetValueAsBoolean(HKEY_CURRENT_USER, m_key,
                                                                        s("ViewInCardMode"), VisibleByDefault)
                                         : VisibleByDefault;
    Q_EMIT VisibilityChangeRequest(visible);
    Refresh();
}

void ClfCardControl::Refresh()
{
    if (!m_initialised || m_refreshing || (window()->isVisible() && !isVisible()))
        return;
    m_refreshing = true;
    Recordset *rs = m_data->recordset.get();
    const bool open = rs && rs->isOpen();
    const bool editable = open && (!rs->isEmpty() || m_grid->AllowAddNew());
    const bool addRow = editable && m_grid->AllowAddNew() && m_grid->Row() == rs->recordCount();
    for (const Field &f : std::as_const(m_fields)) {
        QVariant value;
        if (editable && !addRow) {
            if (f.column < 0)
                Q_EMIT UnboundDataRequest(value, f.dataField);
            else
                value = m_grid->Columns(f.column).Text();
        }
        if (f.type == DbTypes::Boolean) {
            f.check->setEnabled(editable && !f.check->property("Tag").toString().contains(s("Disabled")));
            f.check->setChecked(value.isValid() && isTicked(value));
        } else {
            f.text->setEnabled(editable);
            f.text->setText(StringUtilities::LineBreaksToBlanks(value.toString(), false));
        }
    }
    m_refreshing = false;
}

void ClfCardControl::OnVisibilityChange(bool bNewVisibility)
{
    if (!bNewVisibility) {
        hide();
        return;
    }
    show();
    PlaceCard();
    Refresh();
    if (m_processRegistry && m_initialised)
        Registry().PutBoolean(HKEY_CURRENT_USER, m_key, s("ViewInCardMode"), true);
}

void ClfCardControl::PlaceCard()
{
    if (!m_initialised || m_neighbours.isEmpty() || !m_neighbours.first())
        return;
    const QRect work = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
    int cardWidth = m_savedCardWidth;
    int neighbourWidth = m_savedNeighbourWidth;
    if (m_processRegistry) {
        const int savedCard = Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_key, s("Card_Width"), cardWidth);
        const int savedNeighbour =
            Registry().GetValueAsNumber(HKEY_CURRENT_USER, m_key, s("Card_VertNeighbour_Width"), neighbourWidth);
        if (savedCard >= 1 && savedCard <= work.width())
            cardWidth = savedCard;
        if (savedNeighbour >= 1 && savedNeighbour <= work.width())
            neighbourWidth = savedNeighbour;
    }
    QWidget *host = window();
    QWidget *first = m_neighbours.first();
    const int needed = neighbourWidth + cardWidth + first->x() + (host->frameGeometry().width() - host->width());
    if (!host->isMaximized() && work.width() >= needed) {
        resize(cardWidth, height());
        if (host->width() < needed)
            host->resize(needed, host->height());
    } else {
        if (cardWidth >= first->width())
            cardWidth = first->width() / 2;
        resize(cardWidth, height());
    }
    if (host->height() < MinValidHeight)
        host->resize(host->width(), std::min(MinValidHeight, work.height()));
}

void ClfCardControl::moveRecord(int button)
{
    Recordset *rs = m_data && m_data->recordset ? m_data->recordset.get() : nullptr;
    if (!rs || !rs->isOpen() || !m_grid)
        return;
    Q_EMIT GridSaveRequest();
    switch (button) {
    case 0: rs->moveFirst(); break;
    case 1:
        if (rs->absolutePosition() > 0)
            rs->movePrevious();
        break;
    case 2:
        if (rs->absolutePosition() + 1 < rs->recordCount())
            rs->moveNext();
        break;
    case 3: rs->moveLast(); break;
    default:
        if (m_grid->AllowAddNew())
            m_grid->setRow(rs->recordCount());
        break;
    }
    m_grid->followRecordset();
    Refresh();
}

QList<ClfCardControl::Shown> ClfCardControl::shownFields() const
{
    QList<Shown> shown;
    for (const Field &f : m_fields) {
        const bool boolean = f.type == DbTypes::Boolean;
        shown << Shown {f.dataField, boolean ? f.check->text() : f.label->text(), boolean,
                        boolean ? static_cast<QWidget *>(f.check) : f.text};
    }
    return shown;
}
