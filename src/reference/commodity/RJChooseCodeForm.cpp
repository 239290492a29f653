/*
 * Builds the code tree once from a flat list of entries and afterwards filters it by hiding lines,
 * not by rebuilding. fill stores the kind and bare code of each entry in the item's data, and the
 * search, the initial positioning and the final choice read them from there, not from the visible
 * label. Every way to confirm goes through accept, which records the code before the dialog
 * closes, and Choose reads it once the dialog has ended.
 */
#include "reference/commodity/RJChooseCodeForm.h"

#include "foundation/ui/DialogSeam.h"

#include <QDialogButtonBox>
#include <QTreeWidgetItemIterator>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// One role serves two columns: column 0 holds the entry's kind and column 1 its bare code.
constexpr int KindRole = Qt::UserRole;

} // namespace

RJChooseCodeForm::RJChooseCodeForm(const QList<CommodityReference::Entry> &entries, const QString &initial, QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Выбор кода ТН ВЭД"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Поиск по коду или наименованию:"), this));
    txtSearch = new QLineEdit(this);
    layout->addWidget(txtSearch);
    tvCodes = new QTreeWidget(this);
    tvCodes->setColumnCount(2);
    tvCodes->setHeaderLabels({QStringLiteral("Код"), QStringLiteral("Наименование")});
    tvCodes->header()->resizeSection(0, 160);
    tvCodes->setWordWrap(true);
    layout->addWidget(tvCodes, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RJChooseCodeForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtSearch, &QLineEdit::textChanged, this, &RJChooseCodeForm::applySearch);
    // Activating a section, chapter or heading does not try to confirm.
    connect(tvCodes, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (item && item->data(0, KindRole).toInt() == CommodityReference::Entry::Code)
            accept();
    });
    resize(720, 520);
    // The tree must be filled before standOn can look for the initial code in it.
    fill(entries);
    standOn(initial.trimmed());
}

void RJChooseCodeForm::fill(const QList<CommodityReference::Entry> &entries)
{
    using Entry = CommodityReference::Entry;
    // The latest section, chapter and heading are remembered during a single pass, so the entries
    // must come in reference order, each parent before its children.
    QTreeWidgetItem *section = nullptr;
    QTreeWidgetItem *chapter = nullptr;
    QTreeWidgetItem *heading = nullptr;
    for (const Entry &e : entries) {
        // a code stands under its heading, or under its chapter when the reference lists no heading for it
        const bool underHeading = heading && e.code.startsWith(heading->data(1, KindRole).toString());
        // With heading "8471" current, code "8471300000" goes below it. A code that does not begin
        // with "8471" goes to the current chapter, so a heading left over from earlier entries
        // takes no foreign codes. A null parent makes a top-level line.
        QTreeWidgetItem *parent = e.kind == Entry::Section ? nullptr
            : e.kind == Entry::Chapter                     ? section
            : e.kind == Entry::Code && underHeading        ? heading
                                                           : chapter;
        const QString label = e.kind == Entry::Section ? QStringLiteral("Раздел ") + e.code : e.code;
        auto *item = parent ? new QTreeWidgetItem(parent, {label, e.name}) : new QTreeWidgetItem(tvCodes, {label, e.name});
        item->setData(0, KindRole, int(e.kind));
        item->setData(1, KindRole, e.code);
        item->setToolTip(1, e.name);
        if (e.kind == Entry::Section)
            section = item;
        else if (e.kind == Entry::Chapter)
            chapter = item;
        else if (e.kind == Entry::Heading)
            heading = item;
    }
}

// The iterator visits a parent before its children, so the last match is the deepest. For
// "8471300000" with lines "84" and "8471" but no full code, the selection ends on "8471". Sections
// are passed over, and an empty code selects nothing.
void RJChooseCodeForm::standOn(const QString &code)
{
    QTreeWidgetItem *best = nullptr;
    for (QTreeWidgetItemIterator it(tvCodes); *it; ++it) {
        const QString key = (*it)->data(1, KindRole).toString();
        const int kind = (*it)->data(0, KindRole).toInt();
        if (kind == CommodityReference::Entry::Section)
            continue;
        if (!code.isEmpty() && code.startsWith(key))
            best = *it; // the deepest line whose code begins the given one
    }
    if (!best)
        return;
    tvCodes->setCurrentItem(best);
    tvCodes->scrollToItem(best);
}

void RJChooseCodeForm::applySearch(const QString &text)
{
    const QString wanted = text.trimmed();
    // A line stays when it or one of its lines below matches.
    std::function<bool(QTreeWidgetItem *)> keep = [&](QTreeWidgetItem *item) {
        // Here the line's code must begin with the typed text, the reverse of the test in standOn.
        // Typing "8471" does not match chapter "84" itself, which stays visible only through its
        // children.
        bool any = wanted.isEmpty() || item->data(1, KindRole).toString().startsWith(wanted)
            || item->text(1).contains(wanted, Qt::CaseInsensitive);
        // The recursive call stands before "|| any" on purpose. In the other order a line that
        // already matches would skip its children, and they would keep the hidden state of the
        // previous search.
        for (int i = 0; i < item->childCount(); ++i)
            any = keep(item->child(i)) || any;
        item->setHidden(!any);
        // Clearing the search shows all lines again but leaves the branches expanded or collapsed
        // as they were.
        if (!wanted.isEmpty())
            item->setExpanded(any);
        return any;
    };
    for (int i = 0; i < tvCodes->topLevelItemCount(); ++i)
        keep(tvCodes->topLevelItem(i));
}

QString RJChooseCodeForm::currentCode() const
{
    const QTreeWidgetItem *item = tvCodes->currentItem();
    if (!item || item->data(0, KindRole).toInt() != CommodityReference::Entry::Code)
        return QString();
    return item->data(1, KindRole).toString();
}

void RJChooseCodeForm::accept()
{
    // The choice is stored before QDialog::accept ends the dialog. A refused attempt stores an
    // empty string, so no earlier code remains.
    m_chosen = currentCode();
    if (m_chosen.isEmpty())
        return; // a section or a chapter: the dialog stays
    QDialog::accept();
}

QString RJChooseCodeForm::Choose(const QList<CommodityReference::Entry> &entries, const QString &initial, QWidget *owner)
{
    RJChooseCodeForm form(entries, initial, owner);
    DialogSeam::Answerers<RJChooseCodeForm>::run(form);
    // The result is checked as well, so a cancelled dialog gives an empty string.
    return form.result() == QDialog::Accepted ? form.chosenCode() : QString();
}
