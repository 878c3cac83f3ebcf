#include "core/uAppVerInfo.h"

#include <QObject>
#include <gtest/gtest.h>

TEST(TAppVerInfo, GivesTheProgramsVersionStrings)
{
    QObject owner;
    auto *info = new TAppVerInfo(&owner);
    EXPECT_EQ(info->parent(), &owner);
    EXPECT_EQ(info->CompanyName(), QStringLiteral("Velquora"));
    EXPECT_EQ(info->FileDescription(), QStringLiteral("Gestão Comercial"));
    EXPECT_EQ(info->FileVersion(), QStringLiteral(OVANI_EXPECTED_VERSION));
    EXPECT_EQ(info->OriginalFilename(), QStringLiteral("Ovani"));
    EXPECT_TRUE(info->LegalCopyright().contains(QStringLiteral("Velquora")));
    EXPECT_EQ(info->Comments(), QString());
}

TEST(TAppVerInfo, TheVersionTheDatabaseCheckCompares)
{
    // The database version is compared with the start of this text, so it
    // must keep the dotted four-part form.
    EXPECT_EQ(TAppVerInfo().FileVersion().split(u'.').size(), 4);
}
