// The program's layers as its sources include them: nothing below the
// windows includes a window or the program, and the fiscal layer does not
// include the data modules (a window hands it what it read).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// "arquivo: include" for every include of the files under `pasta` (a
// folder of src) that names one of the folders `proibidas`.
QStringList inclusoesProibidas(const QString &pasta, const QStringList &proibidas)
{
    const QString raiz = QStringLiteral(OVANI_SOURCE_DIR_PATH "/src/");
    static const QRegularExpression inclusao(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                             QRegularExpression::MultilineOption);
    QStringList achadas;
    QDirIterator arquivos(raiz + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(arquivo.readAll());
        for (auto achado = inclusao.globalMatch(texto); achado.hasNext();) {
            const QString incluido = achado.next().captured(1);
            for (const QString &proibida : proibidas)
                if (incluido.startsWith(proibida + u'/'))
                    achadas << caminho.mid(raiz.size()) + QStringLiteral(": ") + incluido;
        }
    }
    return achadas;
}

// "arquivo: linha" for every line of the files under `pasta` that holds
// SQL text in a string literal.
QStringList textosSql(const QString &pasta)
{
    const QString raiz = QStringLiteral(OVANI_SOURCE_DIR_PATH "/src/");
    static const QRegularExpression sql(
        QStringLiteral(R"re("[^"]*\b(SELECT\s|INSERT\s+INTO\s|DELETE\s+FROM\s|UPDATE\s+\w+\s+SET\s))re"));
    QStringList achados;
    QDirIterator arquivos(raiz + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u'\n');
        for (int n = 0; n < linhas.size(); ++n)
            if (sql.match(linhas[n]).hasMatch())
                achados << caminho.mid(raiz.size()) + u':' + QString::number(n + 1);
    }
    return achados;
}

} // namespace

TEST(CamadasTest, NothingBelowTheWindowsIncludesAWindowOrTheProgram)
{
    for (const char *pasta : {"platform", "fiscal", "data", "core"}) {
        SCOPED_TRACE(pasta);
        EXPECT_EQ(inclusoesProibidas(QString::fromLatin1(pasta), {QStringLiteral("forms"), QStringLiteral("app")}),
                  QStringList());
    }
}

TEST(CamadasTest, TheFiscalLayerDoesNotIncludeTheDataModules)
{
    EXPECT_EQ(inclusoesProibidas(QStringLiteral("fiscal"), {QStringLiteral("data")}), QStringList());
}

TEST(CamadasTest, TheCheckSeesTheIncludesItLooksFor)
{
    // The windows do include the data modules: a check that found nothing
    // here would be reading nothing.
    EXPECT_FALSE(inclusoesProibidas(QStringLiteral("forms"), {QStringLiteral("data")}).isEmpty());
}

TEST(CamadasTest, NoWindowHoldsSqlText)
{
    EXPECT_EQ(textosSql(QStringLiteral("forms")), QStringList());
    // The check reads what it should: the data modules hold the statements.
    EXPECT_FALSE(textosSql(QStringLiteral("data")).isEmpty());
}
