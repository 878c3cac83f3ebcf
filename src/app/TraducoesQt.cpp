/*
 * Loads Qt's pt_BR base translations from Qt's own translations folder and installs them for the
 * whole application; if either step fails, the translator is freed.
 */
#include "app/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstalarTraducoesQt(QObject *dono)
{
    auto *tradutor = new QTranslator(dono);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(tradutor)) {
        delete tradutor;
        return false;
    }
    return true;
}
