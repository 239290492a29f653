/*
 * Gives figures for the wrapped lines of a plain text edit: how many there are, where each starts,
 * its length and its text. Each line query builds the whole list afresh through screenLines and
 * looks up its answer there, so nothing is kept between calls. Total length comes from the
 * document's own counts, and margins go through its root frame.
 */
#include "documents/boxes/mdlApiTextBox.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace mdlApiTextBox {
namespace {

struct ScreenLine
{
    int start = 0; // in the CR LF text
    int length = 0;
    QString text;
};

// The lines of the box as laid out on the screen; a block not laid out yet
// counts as one line. Each block before a line adds one character (the CR of
// its CR LF) to the line's position in the document.
std::vector<ScreenLine> screenLines(const QPlainTextEdit *box)
{
    std::vector<ScreenLine> lines;
    if (!box)
        return lines;
    const QTextDocument *doc = box->document();
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        // For "ab", a break and "cd", the second block has position 3 and number 1, so it starts
        // at 4, after a, b, CR and LF.
        const int offset = block.position() + block.blockNumber();
        const QString text = block.text();
        const QTextLayout *blockLayout = block.layout();
        const int count = blockLayout ? blockLayout->lineCount() : 0;
        if (count == 0) {
            lines.push_back({offset, int(text.size()), text});
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const int length = std::min(line.textLength(), int(text.size()) - line.textStart());
            lines.push_back({offset + line.textStart(), length, text.mid(line.textStart(), length)});
        }
    }
    return lines;
}

// The result points into the caller's vector, so that vector must outlive its use.
const ScreenLine *lineAt(const std::vector<ScreenLine> &lines, int line)
{
    return line >= 1 && line <= int(lines.size()) ? &lines[line - 1] : nullptr;
}

} // namespace

void SetMargins(QPlainTextEdit *box, int left, int right)
{
    if (!box)
        return;
    QTextFrame *root = box->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(left);
    format.setRightMargin(right);
    root->setFrameFormat(format);
}

int GetLineCount(const QPlainTextEdit *box)
{
    return int(screenLines(box).size());
}

// characterCount includes the closing paragraph mark, hence the first -1; each break between
// blocks adds one for its CR. "ab", a break and "cd" give 6 - 1 + 2 - 1 = 6.
int GetTextLength(const QPlainTextEdit *box)
{
    if (!box)
        return 0;
    const QTextDocument *doc = box->document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int LineFromChar(const QPlainTextEdit *box, int position)
{
    if (position < 0)
        return 0;
    const std::vector<ScreenLine> lines = screenLines(box);
    int found = lines.empty() ? 0 : 1;
    for (int i = 0; i < int(lines.size()); ++i) {
        // Starts ascend, so the last one not above the position wins. A position on a line break
        // belongs to the line before it, and one past the end gives the last line.
        if (lines[i].start <= position)
            found = i + 1;
    }
    return found;
}

int LineIndex(const QPlainTextEdit *box, int line)
{
    if (line <= 0)
        return 0;
    const std::vector<ScreenLine> lines = screenLines(box);
    const ScreenLine *at = lineAt(lines, line);
    return at ? at->start : -1;
}

int LineLength(const QPlainTextEdit *box, int line)
{
    if (line <= 0)
        return 0;
    const std::vector<ScreenLine> lines = screenLines(box);
    const ScreenLine *at = lineAt(lines, line);
    return at ? at->length : 0;
}

QString GetLine(const QPlainTextEdit *box, int line)
{
    const std::vector<ScreenLine> lines = screenLines(box);
    const ScreenLine *at = lineAt(lines, line);
    return at ? at->text : QString();
}

} // namespace mdlApiTextBox
