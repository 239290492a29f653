#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class Database;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class Recordset;
class TextEditorStateIndication;

// The supplement text of a box of one goods item: the GTDBACK rows of the
// document, the item, the box number and the box's reference field, read as
// one text (the rows' texts joined with CR LF) and written back as one row.
class AppendixTableAsText
{
public:
    // The rows of that key; an archive that cannot be read leaves the object without rows.
    AppendixTableAsText(Database &db, const QString &nd, int g32, const QString &graphNo, const QString &refField);
    ~AppendixTableAsText();
    AppendixTableAsText(const AppendixTableAsText &) = delete;
    AppendixTableAsText &operator=(const AppendixTableAsText &) = delete;

    // The box 31 supplement of the current document's current goods item; form is the
    // document window whose focused box names the reference field (G3161, G3160, NUM_PLOM).
    static std::unique_ptr<AppendixTableAsText> ForActiveBox(QWidget *form);

    // Shows the editor window modally for this object; always true.
    bool EditorShow(QWidget *parent = nullptr);
    // The texts of the rows joined with CR LF; "" without rows opened.
    QString TextData() const;
    // The key's rows replaced by one row holding text, in one transaction. False when
    // nothing was opened or the archive refused the write (then it holds what it held).
    bool setTextData(const QString &text);
    bool isOpen() const { return m_open; }

private:
    bool read();

    Database &m_db;
    QString m_nd;
    int m_g32 = 0;
    QString m_graphNo;
    QString m_refField;
    bool m_open = false;
    std::unique_ptr<Recordset> m_rows;
};

// "Дополнение": the supplement text in one box of several lines, with the
// caret's place under it; closing always writes the text.
class AppendixTableAsTextForm : public QDialog
{
    Q_OBJECT
public:
    explicit AppendixTableAsTextForm(QWidget *parent = nullptr);
    ~AppendixTableAsTextForm() override;

    // Keeps DataProv and shows the window modally; true.
    bool ShowEditor(AppendixTableAsText *DataProv);
    void m_TextEditorState_Indicate(int LineNumber, int LineCount, int ColNumber, int ColCount, int TextPos,
                                    int TextLen, int SelLen);

    using Answerer = DialogSeam::Answerers<AppendixTableAsTextForm>::Answerer;
    static void setAnswerer(Answerer answerer)
    {
        DialogSeam::Answerers<AppendixTableAsTextForm>::install(std::move(answerer));
    }

    QPlainTextEdit *txtData = nullptr;
    QFrame *fraTextEditorState = nullptr;
    std::array<QLabel *, 7> lblTextEditorState {};
    std::array<QLabel *, 7> lblTextEditorStateTag {};
    QPushButton *cmdClose = nullptr;

protected:
    void done(int result) override;

private:
    void Form_Unload();

    AppendixTableAsText *m_provider = nullptr;
    TextEditorStateIndication *m_indicator = nullptr;
    QString m_placement;
};
