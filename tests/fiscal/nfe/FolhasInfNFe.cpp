/*
 * Flattens the infNFe subtree of an NFe document into path and value pairs and compares two such
 * lists in order. FolhasDaAmostraComoEscritas edits a real sample's leaves into what the writer
 * produces, finding each spot with PosicaoFolha. CompararFolhas then checks writer output against
 * that list, with MesmoValor tolerating extra decimals.
 */
#include "FolhasInfNFe.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

// A stack of element names gives each leaf its path. `dentro` turns on at the infNFe start tag, so
// infNFe's own attributes are included, and turns off at its end tag. Attributes are taken at the
// start tag, ahead of any child leaf.
std::vector<TFolha> FolhasInfNFe(const QString &Xml)
{
    std::vector<TFolha> folhas;
    QXmlStreamReader leitor(Xml);
    QStringList caminho;
    bool dentro = false;
    QString texto;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            caminho << leitor.name().toString();
            dentro = dentro || leitor.name() == QLatin1String("infNFe");
            // Text is reset at every start and end tag, so a parent only keeps text that follows
            // its last child, and whitespace-only runs are dropped.
            texto.clear();
            if (dentro)
                for (const QXmlStreamAttribute &a : leitor.attributes())
                    folhas.push_back({caminho.join('/') + QStringLiteral("/@") + a.name().toString(), a.value().toString()});
        } else if (leitor.isCharacters()) {
            texto += leitor.text();
        } else if (leitor.isEndElement()) {
            if (dentro && !texto.trimmed().isEmpty())
                folhas.push_back({caminho.join('/'), texto});
            texto.clear();
            if (leitor.name() == QLatin1String("infNFe"))
                dentro = false;
            caminho.removeLast();
        }
    }
    // A parse error fails the test, but the leaves read so far are still returned.
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    return folhas;
}

// Both values must parse as numbers and contain a decimal point, so 12.00 matches 12.0000 while 12
// does not match 12.00.
bool MesmoValor(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    // qFuzzyCompare's tolerance scales with the smaller value, so both sides are shifted by 1 to
    // keep values near zero comparable.
    return okA && okB && a.contains(QLatin1Char('.')) && b.contains(QLatin1Char('.')) && qFuzzyCompare(x + 1, y + 1);
}

std::vector<TFolha>::iterator PosicaoFolha(std::vector<TFolha> &Folhas, const QString &Caminho)
{
    return std::find_if(Folhas.begin(), Folhas.end(), [&](const TFolha &f) { return f.caminho == Caminho; });
}

std::vector<TFolha> FolhasDaAmostraComoEscritas(const QString &Amostra)
{
    std::vector<TFolha> folhas = FolhasInfNFe(Amostra);
    const QString base = QStringLiteral("nfeProc/NFe/infNFe/");
    // Each edit looks its position up again because the erase and inserts invalidate earlier
    // iterators.
    auto posicao = [&folhas, &base](const char *caminho) { return PosicaoFolha(folhas, base + QLatin1String(caminho)); };
    if (posicao("emit/enderEmit/nro") == folhas.end())
        return {};
    posicao("emit/enderEmit/nro")->valor = QStringLiteral("002");
    posicao("dest/enderDest/nro")->valor = QStringLiteral("001");
    folhas.erase(posicao("det/imposto/vTotTrib"));
    // insert puts the new leaf before the one found, so vBCFCPUFDest lands ahead of pFCPUFDest and
    // qVol ahead of pesoL.
    folhas.insert(posicao("det/imposto/ICMSUFDest/pFCPUFDest"),
                  {base + QStringLiteral("det/imposto/ICMSUFDest/vBCFCPUFDest"), QStringLiteral("0.00")});
    folhas.insert(posicao("transp/vol/pesoL"), {base + QStringLiteral("transp/vol/qVol"), QStringLiteral("0")});
    return folhas;
}

namespace {

// Paths under nfeProc/NFe/infNFe and NFe/infNFe compare equal once the prefix is cut.
QString DesdeInfNFe(const QString &Caminho)
{
    return Caminho.mid(Caminho.indexOf(QLatin1String("infNFe")));
}

} // namespace

void CompararFolhas(const std::vector<TFolha> &Escrito, const std::vector<TFolha> &Esperado)
{
    ASSERT_EQ(Escrito.size(), Esperado.size());
    for (std::size_t i = 0; i < Escrito.size(); ++i) {
        EXPECT_EQ(DesdeInfNFe(Escrito[i].caminho).toStdString(), DesdeInfNFe(Esperado[i].caminho).toStdString()) << i;
        EXPECT_TRUE(MesmoValor(Escrito[i].valor, Esperado[i].valor))
            << Esperado[i].caminho.toStdString() << ": " << Escrito[i].valor.toStdString() << " / "
            << Esperado[i].valor.toStdString();
    }
}
