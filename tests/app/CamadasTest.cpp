// The program's layers as its sources include them: nothing below the
// windows includes a window or the program, and the fiscal layer does not
// include the data modules (a window hands it what it read); no window
// holds SQL text.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace {

const QString RaizFontes = QStringLiteral(OVANI_SOURCE_DIR_PATH "/src/");

// Every header and source file under `pasta` (a folder of src): its path
// below src and its text.
void paraCadaArquivo(const QString &pasta, const std::function<void(const QString &, const QString &)> &ler)
{
    QDirIterator arquivos(RaizFontes + pasta, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::ReadOnly))
            ler(caminho.mid(RaizFontes.size()), QString::fromUtf8(arquivo.readAll()));
    }
}

// "arquivo: include" for every include of the files under `pasta` that
// names one of the folders `proibidas`.
QStringList inclusoesProibidas(const QString &pasta, const QStringList &proibidas)
{
    static const QRegularExpression inclusao(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                             QRegularExpression::MultilineOption);
    QStringList achadas;
    paraCadaArquivo(pasta, [&](const QString &arquivo, const QString &texto) {
        for (auto achado = inclusao.globalMatch(texto); achado.hasNext();) {
            const QString incluido = achado.next().captured(1);
            for (const QString &proibida : proibidas)
                if (incluido.startsWith(proibida + u'/'))
                    achadas << arquivo + QStringLiteral(": ") + incluido;
        }
    });
    return achadas;
}

// "arquivo:linha" for every line of the files under `pasta` that holds SQL
// text in a string literal.
QStringList textosSql(const QString &pasta)
{
    static const QRegularExpression sql(
        QStringLiteral(R"re("[^"]*\b(SELECT\s|INSERT\s+INTO\s|DELETE\s+FROM\s|UPDATE\s+\w+\s+SET\s))re"));
    QStringList achados;
    paraCadaArquivo(pasta, [&](const QString &arquivo, const QString &texto) {
        const QStringList linhas = texto.split(u'\n');
        for (int n = 0; n < linhas.size(); ++n)
            if (sql.match(linhas[n]).hasMatch())
                achados << arquivo + u':' + QString::number(n + 1);
    });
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

TEST(CamadasTest, TheWindowBasesAndTheirKitDoNotIncludeTheDataModules)
{
    // The bases of every window (registrations, lists, documents, reports,
    // printouts) stand on the platform alone; the windows give them the
    // data modules' datasets and actions.
    EXPECT_EQ(inclusoesProibidas(QStringLiteral("core"), {QStringLiteral("data")}), QStringList());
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
