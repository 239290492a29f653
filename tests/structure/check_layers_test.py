"""The include-order check finds each kind of breach in a small source tree
and passes a tree that keeps the order."""

import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
    spec = importlib.util.spec_from_loader("check_layers", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


check_layers = load_check()
WIDGETS = frozenset({"QLabel", "QWidget"})


class CheckLayersTest(unittest.TestCase):
    def breaches(self, files, exceptions=frozenset()):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as out:
                    out.write(text)
            return [b[len(root) + 1:] for b in check_layers.check(root, set(exceptions), WIDGETS)]

    def test_includes_downwards_pass(self):
        self.assertEqual(self.breaches({
            "foundation/grid/Grid.cpp": '#include "foundation/ui/Form.h"\n#include "foundation/db/Db.h"\n',
            "foundation/text/Text.cpp": '#include "foundation/errors/Err.h"\n#include "Local.h"\n#include <QLabel>\n',
            "foundation/db/Db.cpp": '#include "foundation/registry/Reg.h"\n#include <QString>\n',
            "archive/A.cpp": '#include "documents/D.h"\n#include "platform/P.h"\n',
            "app/main.cpp": '#include "window/MainWindow.h"\n#include "window/QENMDIForm.h"\n',
            "window/MainWindow.cpp": '#include "window/MainWindow.h"\n#include "exchange/E.h"\n',
            "window/QENMDIFormMenus.cpp": '#include "window/QENMDIForm.h"\n',
            "documents/F.cpp": 'box->setProperty("DataField", name);\n',
            "shell/commands/N.cpp": '#include "shell/databases/ProgramDatabases.h"\n#include "shell/settings/S.h"\n',
            "shell/app/M.cpp": '#include "shell/links/L.h"\n#include "shell/commands/N.h"\n',
        }), [])

    def test_each_kind_of_breach_is_named_with_file_and_line(self):
        cases = [
            ("foundation/text/Dates.cpp", '\n#include "foundation/db/Recordset.h"\n', "foundation/text includes"),
            ("foundation/errors/Box.cpp", '#include "foundation/text/Wrap.h"\n', "foundation/errors includes"),
            ("foundation/db/Form.cpp", '#include "foundation/grid/TDBGrid.h"\n', "foundation/db includes"),
            ("foundation/db/Status.cpp", '#include <QLabel>\n', "widget header <QLabel>"),
            ("foundation/db/Status.h", '#include <QtWidgets/QWidget>\n', "widget header <QWidget>"),
            ("foundation/F.cpp", '#include "platform/P.h"\n', "library foundation includes"),
            ("platform/P.cpp", '#include "shell/S.h"\n', "library platform includes"),
            ("documents/D.cpp", '#include "archive/A.h"\n', "library documents includes"),
            ("exchange/E.cpp", '#include "window/MainWindow.h"\n', "includes the main window"),
            ("archive/A.cpp", '#include "window/QENMDIForm.h"\n', "includes the main window"),
            ("documents/D.cpp", '#include "window/mdlButtons.h"\n', "includes the main window"),
            ("foundation/db/B.cpp", 'box->setProperty(kDataSource, QVariant());\n', "binding pointer"),
            ("ui/B.cpp", 'w->setProperty("DataSource", QVariant::fromValue(d));\n', "binding pointer"),
            ("ui/B.cpp", 'w->setProperty("X", QVariant::fromValue(static_cast<void *>(d)));\n', "binding pointer"),
            ("shell/databases/D.cpp", '#include "shell/app/UtilitiesShell.h"\n', "shell/databases includes"),
            ("shell/commands/N.cpp", '#include "shell/links/clsZAVTools.h"\n', "shell/commands includes"),
            ("shell/settings/S.cpp", '#include "shell/commands/NetUtils.h"\n', "shell/settings includes"),
            ("shell/misc/X.cpp", '#include "shell/app/mdlMain.h"\n', "add it to SHELL_FOLDERS"),
        ]
        for path, text, why in cases:
            with self.subTest(path=path, text=text):
                found = self.breaches({path: text})
                self.assertEqual(len(found), 1, found)
                line = text.count("\n", 0, text.index("#") if "#" in text else 0) + 1
                self.assertTrue(found[0].startswith("%s:%d: " % (path, line)), found[0])
                self.assertIn(why, found[0])

    def test_a_known_exception_passes_and_a_stale_one_fails(self):
        files = {"documents/D.cpp": '#include "window/QENMDIForm.h"\n'}
        self.assertEqual(self.breaches(files, {("documents/D.cpp", "window/QENMDIForm.h")}), [])
        stale = self.breaches(files, {("documents/D.cpp", "window/QENMDIForm.h"),
                                      ("archive/A.cpp", "window/QENMDIForm.h")})
        self.assertEqual(len(stale), 1)
        self.assertIn("archive/A.cpp: known exception", stale[0])


if __name__ == "__main__":
    sys.exit(unittest.main())
