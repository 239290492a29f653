#pragma once

#include <functional>

class QWidget;

// What the two grids of the declaration form call in the box rules and in
// printing. The owners fill them at start-up; an empty entry is skipped.
struct TdFormGridsHooks
{
    // Box rules: when documents go to the supplement (appendixed), the additional
    // print line of box 44 (box) must hold the supplement reference; the rule
    // checks the text and offers to fix it.
    std::function<void(bool appendixed, QWidget *box)> CheckAppendixReference;
    // Printing: the reverse-page text of the declaration is rebuilt.
    std::function<void(bool rebuild)> MakeBackSideText;
};

TdFormGridsHooks &tdFormGridsHooks();
