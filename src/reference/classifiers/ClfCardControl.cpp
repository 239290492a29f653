/*
 * Shows the current row of a grid as a card, with a caption and a box for each visible bound
 * column and for the unbound fields the host describes. InitLayout needs the grid, the data and a
 * parent widget; it builds the boxes, sets their locks, asks the host to show or hide the card and
 * ends with Refresh. Refresh copies the grid's texts into the boxes and asks for unbound values by
 * signal. The move buttons step the recordset, let the grid follow and refresh again. Locks travel
 * from OnGridEditablePropertiesChanged to Refresh in the Tag property of the check boxes.
 */
#include "reference/classifiers/ClfCardControl.h"

#include "documents/boxes/GrafaClass.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBColumn.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/mdlCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Both are values of the boxes' Tag property. The leading blank of the second belongs to the
// marker, which is appended and removed as a whole: a locked unbound check box reads "Unbound
// Field Disabled".
const QString kUnboundTag = QStringLiteral("Unbound Field");
const QString kDisabledTag = QStringLiteral(" Disabled");

// A Boolean as a grid cell shows it ("Да" / "Нет") or as a number (-1 True).
bool isTicked(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // The text is tried as a number first, so "-1" and "1" are ticked and "0" is not. Words are
    // compared only when that fails; an empty text ends up as not ticked.
    const QString text = value.toString().trimmed();
    bool number = false;
    const double n = text.toDouble(&number);
    if (number)
        return -n != 0;
    return text.compare(QStringLiteral("Да"), Qt::CaseInsensitive) == 0
        || text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ClfCardControl::Field::isDate() const
{
    return type == DbTypes::Date;
}

// A field owns both a line edit and a check box whatever its type; this picks the one that is laid
// out and shown.
QWidget *ClfCardControl::Field::box() const
{
    return type == DbTypes::Boolean ? static_cast<QWidget *>(check) : text;
}

ClfCardControl::ClfCardControl(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_splitter = new QFrame(this);
    m_splitter->setObjectName(s("VertSplitter"));
    m_splitter->setFrameShape(QFrame::VLine);
    m_splitter->setFixedWidth(6);
    m_splitter->setCursor(Qt::SizeHorCursor);
    m_splitter->installEventFilter(this);
    m_splitter->hide();
    m_body = new QWidget(this);
    auto *layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(s("FrameCardExternal"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->verticalScrollBar()->setObjectName(s("VertScroll"));
    m_inner = new QWidget(m_scroll);
    m_inner->setObjectName(s("FrameCardInternal"));
    m_fieldsLayout = new QGridLayout(m_inner);
    m_fieldsLayout->setColumnStretch(1, 1);
    m_scroll->setWidget(m_inner);
    layout->addWidget(m_scroll, 1);
    auto *toolBar = new QWidget(m_body);
    toolBar->setObjectName(s("FrameCardToolBar"));
    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(0, 0, 0, 0);
    const char *captions[] = {"|<", "<", ">", ">|", "+"};
    // The index is the code moveRecord switches on: 0 first, 1 previous, 2 next, 3 last, 4 add.
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(captions[i]), toolBar);
        b->setObjectName(QStringLiteral("cmdDataMove_%1").arg(i));
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a box
        // could then press a move button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { moveRecord(i); });
        row->addWidget(b);
        m_moves << b;
    }
    row->addStretch(1);
    layout->addWidget(toolBar);
    outer->addWidget(m_splitter);
    outer->addWidget(m_body, 1);
}

ClfCardControl::~ClfCardControl() = default;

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
    // Cuts the key hint off: "Bank (F4 - list)" becomes "Bank".
    const int f4 = caption.indexOf(QStringLiteral("(F4"));
    if (f4 >= 0)
        caption = caption.left(f4).trimmed();
    // The limit is tested on the whole caption, but the cut keeps its first line only: "Name"
    // followed by a long second line gives "Name ...". A caption of 40 characters or fewer keeps
    // its line breaks.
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
    arrangeSplitter();
}

// The splitter stands on the edge towards the neighbours; a host splitter of its own makes it unneeded.
void ClfCardControl::arrangeSplitter()
{
    auto *outer = static_cast<QHBoxLayout *>(layout());
    // Once the splitter is taken out, the body is the only item left, so index 0 puts the splitter
    // before it and 1 after it.
    outer->removeWidget(m_splitter);
    outer->insertWidget(m_splitterBeforeCard ? 0 : 1, m_splitter);
    auto *hostSplitter = qobject_cast<QSplitter *>(parentWidget());
    m_splitter->setVisible(m_splitterIsMoveable && !hostSplitter);
    if (hostSplitter) {
        // This can run again for the same host splitter; without the unique connection one move
        // would call the slot several times.
        connect(hostSplitter, &QSplitter::splitterMoved, this, &ClfCardControl::hostSplitterMoved,
                Qt::UniqueConnection);
    }
}

// Deleting the widgets also takes them out of the grid layout and ends their connections. Pointers
// obtained earlier from fieldOf or shownFields are invalid afterwards.
void ClfCardControl::clearFields()
{
    for (const Field &f : std::as_const(m_fields)) {
        delete f.label;
        delete f.text;
        delete f.check;
    }
    m_fields.clear();
}

// The field's position in m_fields serves as its layout row and as the number in the object names.
// Unbound fields come with column -1.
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
    const QString tag = f.unbound() ? kUnboundTag : QString();
    f.text->setProperty("Tag", tag);
    f.check->setProperty("Tag", tag);
    if (f.isDate()) {
        f.text->setMaxLength(10);
        DateBoxFilter::install(f.text);
    } else if (type == DbTypes::Text || type == DbTypes::Char || type == DbTypes::Memo) {
        // Typing is limited to the size of the recordset field. Memo fields, fields the recordset
        // does not have and a size of 0 keep the line edit's own limit.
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
    for (QWidget *box : {static_cast<QWidget *>(f.text), static_cast<QWidget *>(f.check)}) {
        // An unbound box still gets its field name, but no data source.
        BoundBoxes::bind(box, dataField, f.unbound() ? nullptr : m_data);
        box->installEventFilter(this);
    }
    m_fieldsLayout->addWidget(f.label, k, 0);
    m_fieldsLayout->addWidget(f.box(), k, 1);
    m_fields << f;
    // The handlers keep the box and look its field up when called. A pointer to the entry would
    // not do, since m_fields may move its entries as it grows.
    QLineEdit *text = f.text;
    QCheckBox *check = f.check;
    connect(text, &QLineEdit::textChanged, this, [this, text] {
        if (const Field *field = fieldOf(text))
            textChanged(*field);
    });
    connect(check, &QCheckBox::toggled, this, [this, check](bool checked) {
        if (const Field *field = fieldOf(check))
            checkClicked(*field, checked);
    });
}

// The pointer leads into m_fields and holds only until that list changes. A null or foreign widget
// gives null, so the result of focusWidget can be passed in directly.
const ClfCardControl::Field *ClfCardControl::fieldOf(const QObject *box) const
{
    const int i = indexOf(box);
    return i >= 0 ? &m_fields.at(i) : nullptr;
}

int ClfCardControl::indexOf(const QObject *box) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).text == box || m_fields.at(i).check == box)
            return i;
    return -1;
}

void ClfCardControl::InitLayout(bool ProcessRegistry, const QString &RegistryContext, bool VisibleByDefault,
                                const QStringList &UnboundFields)
{
    // The message appears once; later failing calls stay silent until Clear resets the flag.
    if (!m_grid || !m_data || !parentWidget()) {
        m_initialised = false;
        if (!m_reportedUninitialised)
            MsgBox(s("Ошибка: карточка записи не инициализирована."), MessageSeam::Critical);
        m_reportedUninitialised = true;
        return;
    }
    m_initialised = true;
    m_processRegistry = ProcessRegistry;
    clearFields();
    QList<int> columns;
    for (int c = 0; c < m_grid->ColumnCount(); ++c)
        columns << c;
    // Fields follow the columns' Order, not their index; the stable sort leaves columns of equal
    // Order in index order.
    std::stable_sort(columns.begin(), columns.end(),
                     [this](int a, int b) { return m_grid->Columns(a).Order() < m_grid->Columns(b).Order(); });
    Recordset *rs = m_data->recordset.get();
    for (int c : std::as_const(columns)) {
        const TDBColumn column = m_grid->Columns(c);
        if (!column.Visible() || column.DataField().isEmpty())
            continue;
        // A column whose field is not in the recordset is shown as text.
        const int index = rs ? rs->fieldIndex(column.DataField()) : -1;
        addField(column.Caption(), column.DataField(), index >= 0 ? rs->fieldInfo(index).type : DbTypes::Text, c);
    }
    for (const QString &description : UnboundFields) {
        // An entry reads caption&field&type, the type being a number: "Note&NOTE&10" gives the
        // caption "Note", the field "NOTE" and type 10. Entries that do not fit are skipped
        // without a message, among them any with a further "&" in the caption.
        const QStringList parts = description.split(QLatin1Char('&'));
        bool number = false;
        const int type = parts.value(2).toInt(&number);
        if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() || !number)
            continue;
        addField(parts[0], parts[1], type, -1);
    }
    // The empty row below the last field takes the spare height, which keeps the fields together
    // at the top.
    m_fieldsLayout->setRowStretch(int(m_fields.size()), 1);
    MinValidHeight = m_inner->sizeHint().height() + m_moves.first()->sizeHint().height();
    // The defaults the splitter and the hiding go back to.
    // A card its host places keeps the width it was given; in a layout or a splitter it takes what its rows need.
    const bool placedByHost = host() && !host()->layout() && !qobject_cast<QSplitter *>(host());
    // A width of 50 or less does not count as given, and neededWidth is used instead.
    m_savedCardWidth = placedByHost && width() > 50 ? width() : neededWidth();
    QWidget *first = m_neighbours.isEmpty() ? nullptr : m_neighbours.first().data();
    m_savedNeighbourWidth = first ? first->width() : 0;
    m_savedNeighbourHeight = first ? first->height() : 0;
    m_defaultButton.clear();
    for (QPushButton *button : window()->findChildren<QPushButton *>()) {
        if (button->isDefault()) {
            m_defaultButton = button;
            break;
        }
    }
    const QString form = m_grid->window() ? m_grid->window()->objectName().toUpper() : QString();
    // Form and grid names go in upper case, the context as passed: form "frmA", grid "grd" and
    // context "X" give GRID\FRMA\GRD\X. A renamed form or grid therefore loses its stored setting.
    m_key = mdlRegistry::GetProgramKeyPath(s("GRID\\") + form + QLatin1Char('\\') + m_grid->objectName().toUpper()
                                           + QLatin1Char('\\') + RegistryContext);
    // Has to come after the fields are built and before Refresh, which reads the markers it sets.
    OnGridEditablePropertiesChanged();
    const bool visible = ProcessRegistry ? Registry().GetValueAsBoolean(HKEY_CURRENT_USER, m_key, s("ViewInCardMode"),
                                                                        VisibleByDefault)
                                         : VisibleByDefault;
    // Sent before Refresh, because Refresh does nothing for a card that is hidden in a visible
    // window.
    Q_EMIT VisibilityChangeRequest(visible);
    Refresh();
}

int ClfCardControl::neededWidth() const
{
    constexpr int kValueCharacters = 40; // a firm's name or an address as a broker reads it
    int captions = 0;
    int values = 0;
    for (const Field &f : m_fields) {
        // A check box carries its caption itself, so it counts towards the value column and not
        // the caption column.
        if (f.type == DbTypes::Boolean)
            values = std::max(values, f.check->sizeHint().width());
        else
            captions = std::max(captions, f.label->sizeHint().width());
    }
    const QFontMetrics metrics(m_inner->font());
    values = std::max(values, metrics.horizontalAdvance(QString(kValueCharacters, QChar(0x043E))) + 2 * metrics.height());
    const QMargins margins = m_fieldsLayout->contentsMargins();
    // The layout may report a spacing of -1, which must not reduce the sum.
    const int spacing = std::max(0, m_fieldsLayout->horizontalSpacing());
    const int scroll = m_scroll->verticalScrollBar()->sizeHint().width() + 2 * m_scroll->frameWidth();
    // isHidden reflects an explicit hide; isVisible would also be false while the window has not
    // been shown yet.
    const int splitter = m_splitter->isHidden() ? 0 : m_splitter->width();
    return margins.left() + captions + spacing + values + margins.right() + scroll + splitter;
}

bool ClfCardControl::gridUpdatable() const
{
    return m_grid && m_grid->AllowUpdate();
}

void ClfCardControl::OnGridEditablePropertiesChanged()
{
    if (inert() || !m_grid)
        return;
    Recordset *rs = m_data ? m_data->recordset.get() : nullptr;
    const bool updatable = gridUpdatable();
    const bool rowsUpdatable = rs && rs->isOpen() && rs->isUpdatable();
    m_anyEditable = false;
    for (const Field &f : std::as_const(m_fields)) {
        // An unbound field depends on the grid alone. A bound one also needs an open, updatable
        // recordset and an unlocked column.
        const bool locked = f.unbound() ? !updatable
                                        : !rowsUpdatable || !updatable || m_grid->Columns(f.column).Locked();
        f.text->setReadOnly(locked);
        // The old marker is removed first, so repeated calls do not pile up several of them.
        QString tag = f.check->property("Tag").toString().remove(kDisabledTag);
        if (locked)
            tag += kDisabledTag;
        f.check->setProperty("Tag", tag);
        f.check->setEnabled(!locked);
        for (QWidget *box : {static_cast<QWidget *>(f.text), static_cast<QWidget *>(f.check)})
            box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
        m_anyEditable = m_anyEditable || !locked;
    }
    m_moves.value(4)->setVisible(m_grid->AllowAddNew());
}

void ClfCardControl::Refresh()
{
    // The flag stops a handler of UnboundDataRequest from starting a second pass inside the first.
    // While the window itself is still hidden the card is filled all the same, so it has its
    // values when it opens.
    if (inert() || m_refreshing || (window()->isVisible() && !isVisible()))
        return;
    m_refreshing = true;
    Recordset *rs = m_data->recordset.get();
    const bool open = rs && rs->isOpen();
    const bool editable = open && (!rs->isEmpty() || m_grid->AllowAddNew());
    // Grid rows count from 0, so the row equal to the record count is the one for a new record:
    // with 5 records, row 5. No value is fetched there, and the boxes are emptied.
    const bool addRow = editable && m_grid->AllowAddNew() && m_grid->Row() == rs->recordCount();
    for (const Field &f : std::as_const(m_fields)) {
        QVariant value;
        if (editable && !addRow) {
            if (f.unbound())
                Q_EMIT UnboundDataRequest(value, f.dataField);
            else
                value = m_grid->Columns(f.column).Text();
        }
        if (f.type == DbTypes::Boolean) {
            // A check box has no read-only state, so a locked one must stay disabled here even
            // when the row is editable.
            f.check->setEnabled(editable && !f.check->property("Tag").toString().contains(kDisabledTag));
            f.check->setChecked(value.isValid() && isTicked(value));
        } else {
            f.text->setEnabled(editable);
            f.text->setText(StringUtilities::LineBreaksToBlanks(value.toString(), false));
        }
    }
    m_refreshing = false;
}

// Each call makes a new finder, owned by the caller, that is given the panel of fields as its
// parent.
std::unique_ptr<GrafaClass> ClfCardControl::Grafa() const
{
    auto finder = std::make_unique<GrafaClass>();
    finder->setParentControls(m_inner);
    return finder;
}

// True means that a date box of this card had the focus and the calendar was called for it,
// whatever came of it; false means nothing was done.
bool ClfCardControl::Classif()
{
    if (inert())
        return false;
    const Field *field = fieldOf(QApplication::focusWidget());
    if (!field || !field->isDate())
        return false;
    mdlCalendar::PutCalendarDate(field->text);
    return true;
}

QString ClfCardControl::ActiveDataField() const
{
    const Field *field = fieldOf(QApplication::focusWidget());
    return field ? field->dataField : QString();
}

// Grid and data stay set, so InitLayout can build the card again without setting them anew.
void ClfCardControl::Clear()
{
    clearFields();
    m_initialised = false;
    m_reportedUninitialised = false;
    m_anyEditable = false;
    m_dragging = false;
    m_processRegistry = false;
    m_key.clear();
    m_neighbours.clear();
    m_splitterBeforeCard = true;
    m_splitterIsMoveable = false;
    m_splitter->hide();
}

void ClfCardControl::moveRecord(int button)
{
    Recordset *rs = m_data && m_data->recordset ? m_data->recordset.get() : nullptr;
    if (inert() || !rs || !rs->isOpen() || !m_grid)
        return;
    // Requested before the recordset leaves the row. Whether it is empty is tested afterwards,
    // since saving may have added the first record.
    Q_EMIT GridSaveRequest();
    if (rs->isEmpty() && button != 4)
        return;
    switch (button) {
    case 0:
        if (!rs->isBOF())
            rs->moveFirst();
        break;
    case 1:
        rs->movePrevious();
        // Stepping back from the first record ends before it, so the move returns to the first;
        // the next button does the same at the end.
        if (rs->isBOF())
            rs->moveFirst();
        break;
    case 2:
        rs->moveNext();
        if (rs->isEOF())
            rs->moveLast();
        break;
    case 3:
        if (!rs->isEOF())
            rs->moveLast();
        break;
    default:
        if (!rs->isEmpty())
            rs->moveLast();
        m_grid->followRecordset();
        // The row is set after the grid has followed the recordset, or following would take it off
        // the new row. The early return keeps the shared ending from doing just that.
        if (m_grid->AllowAddNew())
            m_grid->setRow(rs->recordCount());
        Refresh();
        return;
    }
    m_grid->followRecordset();
    Refresh();
}

// Captions come as the card shows them, already shortened by CardCaption. The boxes remain the
// card's own and must not be deleted by the caller.
QList<ClfCardControl::Shown> ClfCardControl::shownFields() const
{
    QList<Shown> shown;
    for (const Field &f : m_fields) {
        const bool boolean = f.type == DbTypes::Boolean;
        shown << Shown {f.dataField, boolean ? f.check->text() : f.label->text(), boolean, f.box()};
    }
    return shown;
}
