/*
 * Checks that CreateObjectExt prefers a registered running object to a class factory, while
 * GetObjectExt returns running objects only, and that a missing server is reported. Factories and
 * running objects are registered program-wide, so the first test withdraws its own before its
 * locals go.
 */
#include "foundation/ui/mdlCOMUtilities.h"

#include "foundation/errors/PendingError.h"
#include "foundation/ui/UtilityLibrary.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

#include <memory>

TEST(mdlCOMUtilitiesTest, RunningInstanceFirstThenANewOne)
{
    const QString progId = QStringLiteral("Test.Server");
    ScriptedAnswerer answers;
    int made = 0;
    mdlCOMUtilities::RegisterClassFactory(progId, [&made] { ++made; return new QObject; });

    // The id differs in case from the registered one. A freshly made object belongs to the caller,
    // whereas the running one below is a local and must not be deleted.
    std::unique_ptr<QObject> fresh(mdlCOMUtilities::CreateObjectExt(QStringLiteral("test.server")));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(mdlCOMUtilities::GetObjectExt(progId), nullptr);

    QObject running;
    UtilityLibrary::RegisterRunningObject(progId, &running);
    EXPECT_EQ(mdlCOMUtilities::GetObjectExt(progId), &running);
    EXPECT_EQ(mdlCOMUtilities::CreateObjectExt(progId), &running);
    EXPECT_EQ(made, 1);
    UtilityLibrary::RevokeRunningObject(progId);
    // The empty function replaces a factory that refers to a local counter.
    mdlCOMUtilities::RegisterClassFactory(progId, {});
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST(mdlCOMUtilitiesTest, NoServerIsReportedWithThePlace)
{
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlCOMUtilities::CreateObjectExt(QStringLiteral("No.Such")), nullptr);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка 429 CreateObjectExt No.Such:")))
        << answers.texts().at(0).toStdString();
    // Once reported, the error must not stay pending for the next caller.
    EXPECT_FALSE(PendingError::isSet());
}
