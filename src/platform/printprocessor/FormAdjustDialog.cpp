/*
 * Lets the user shift a form's pages and fields and set font sizes. The FormAdjust functions
 * change the form data and know nothing of the window; the dialog passes them the selected page,
 * field and step and then shows the new state. Row 0 of the field list stands for the whole page,
 * so field handling starts at row 1.
 */
#include "platform/printprocessor/FormAdjustDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace FormAdjust {
namespace {

// A place moved by whole steps keeps its measured fraction (87.6 stays 87.6 + steps);
// only the float noise of the sum is dropped, at a hundredth of a millimetre.
double moved(double mm, int steps) { return std::round((mm + steps * kStep) * 100) / 100; }

} // namespace

// Only the page offset changes; field rectangles stay as they are and are shifted when a sheet is
// filled. An offset of 1.2 moved by 3 steps becomes 1.2 + 1.5 = 2.7.
bool movePage(FormFile &form, const QString &page, int stepsRight, int stepsDown)
{
    FormPage *p = form.page(page);
    if (!p)
        return false;
    p->offset = QPointF(moved(p->offset.x(), stepsRight), moved(p->offset.y(), stepsDown));
    return true;
}

// moveTo shifts the rectangle and keeps its width and height. A missing page leaves the field null
// too, so one check covers both.
bool moveField(FormFile &form, const QString &page, const QString &field, int stepsRight, int stepsDown)
{
    FormPage *p = form.page(page);
    FormField *f = p ? p->field(field) : nullptr;
    if (!f)
        return false;
    f->rect.moveTo(moved(f->rect.x(), stepsRight), moved(f->rect.y(), stepsDown));
    return true;
}

// Sizes outside 1 to 72 points are refused and the form stays unchanged; the dialog's size box has
// the same range.
bool setFontSize(FormFile &form, const QString &page, const QString &field, double points)
{
    FormPage *p = form.page(page);
    FormField *f = p ? p->field(field) : nullptr;
    if (!f || points < 1 || points > 72)
        return false;
    f->style.size = points;
    return true;
}

} // namespace FormAdjust

// The dialog edits the caller's form through a reference, so that form must outlive it.
FormAdjustDialog::FormAdjustDialog(FormFile &form, QWidget *parent)
    : QDialog(parent), m_form(form), m_page(new QComboBox(this)), m_fields(new QListWidget(this)),
      m_size(new QDoubleSpinBox(this)), m_place(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Настройка формы"));
    for (const FormPage &p : form.pages)
        m_page->addItem(p.name);
    m_size->setRange(1, 72);
    m_size->setSingleStep(0.5);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_page, 0, 0, 1, 3);
    grid->addWidget(m_fields, 1, 0, 5, 1);
    m_page->setObjectName(QStringLiteral("cboPage"));
    m_fields->setObjectName(QStringLiteral("lstFields"));
    m_size->setObjectName(QStringLiteral("txtSize"));
    const struct { const char *name, *text; int right, down, row, col; } arrows[] = {
        {"cmdUp", "Вверх", 0, -1, 1, 2}, {"cmdLeft", "Влево", -1, 0, 2, 1},
        {"cmdRight", "Вправо", 1, 0, 2, 3}, {"cmdDown", "Вниз", 0, 1, 3, 2}};
    for (const auto &a : arrows) {
        auto *b = new QPushButton(QString::fromUtf8(a.text), this);
        b->setObjectName(QLatin1String(a.name));
        // The lambda runs long after the local table is gone, so it captures copies of the steps.
        const int right = a.right, down = a.down;
        connect(b, &QPushButton::clicked, this, [this, right, down] { move(right, down); });
        grid->addWidget(b, a.row, a.col);
    }
    grid->addWidget(new QLabel(QStringLiteral("Размер шрифта"), this), 4, 1);
    grid->addWidget(m_size, 4, 2);
    grid->addWidget(m_place, 5, 1, 1, 3);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 6, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_page, &QComboBox::currentIndexChanged, this, &FormAdjustDialog::showPage);
    connect(m_fields, &QListWidget::currentRowChanged, this, &FormAdjustDialog::showField);
    // Setting the box in showField fires this as well. The row has changed by then, so the size
    // goes back to the field it was read from.
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (m_fields->currentRow() > 0)
            FormAdjust::setFontSize(m_form, m_page->currentText(), m_fields->currentItem()->text(), v);
    });
    // The pages were added before the signals were connected, so the first one has to be shown by
    // hand.
    showPage();
}

// The dialog works on a copy, so cancelling leaves the caller's form untouched.
bool FormAdjustDialog::run(FormFile &form)
{
    FormFile copy = form;
    FormAdjustDialog dialog(copy);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    form = copy;
    return true;
}

void FormAdjustDialog::showPage()
{
    m_fields->clear();
    m_fields->addItem(QStringLiteral("(вся страница)"));
    if (const FormPage *p = m_form.page(m_page->currentText()))
        for (const FormField &f : p->fields)
            m_fields->addItem(f.name);
    // Selecting the row triggers showField, which fills in the size and place.
    m_fields->setCurrentRow(0);
}

void FormAdjustDialog::showField()
{
    const FormPage *p = m_form.page(m_page->currentText());
    // The row is -1 while nothing is selected, and currentItem would then be null.
    if (!p || m_fields->currentRow() < 0)
        return;
    if (m_fields->currentRow() == 0) {
        // A page has no font size of its own.
        m_size->setEnabled(false);
        m_place->setText(QStringLiteral("Смещение: %1; %2 мм").arg(p->offset.x()).arg(p->offset.y()));
        return;
    }
    const FormField *f = p->field(m_fields->currentItem()->text());
    if (!f)
        return;
    m_size->setEnabled(true);
    m_size->setValue(f->style.size);
    m_place->setText(QStringLiteral("Место: %1; %2 мм").arg(f->rect.x()).arg(f->rect.y()));
}

void FormAdjustDialog::move(int right, int down)
{
    if (m_fields->currentRow() == 0)
        FormAdjust::movePage(m_form, m_page->currentText(), right, down);
    else if (m_fields->currentItem())
        FormAdjust::moveField(m_form, m_page->currentText(), m_fields->currentItem()->text(), right, down);
    // The selected row has not changed, so no signal refreshes the displayed place.
    showField();
}
