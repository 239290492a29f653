#pragma once

#include "foundation/ui/BoundBoxes.h"
#include "foundation/registry/RegistryStore.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A test with its own settings store, recorded message boxes, a current
// document kind of its own and a small form to put boxes on.
class BoxTestHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        form = std::make_unique<QWidget>();
        form->setObjectName(QStringLiteral("TestForm"));
    }

    void TearDown() override
    {
        form.reset();
        RegistryStore::instance().reload();
    }

    // A new start of the program: the settings are read again from their file.
    static void restart() { RegistryStore::instance().reload(); }

    template <typename Box = QLineEdit>
    Box *box(const QString &name, const QString &field, QWidget *parent = nullptr)
    {
        auto *b = new Box(parent ? parent : form.get());
        b->setObjectName(name);
        BoundBoxes::bind(b, field);
        return b;
    }

    QCheckBox *check(const QString &name, const QString &field) { return box<QCheckBox>(name, field); }

    TestDocumentHost host {0}; // the main window: the current kind
    int &kind = host.kind;
    TempHome home;
    ScriptedAnswerer answers;
    std::unique_ptr<QWidget> form;
};
