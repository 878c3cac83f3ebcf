// The printout base: number texts whatever the locale, the formats of tax
// ids, postal codes, phones and dates, the decimal places of quantities and
// unit values, copies and the PDF folder.
#include "support/QtGTest.h"
#include "support/TempDir.h"
#include "support/TestEnvironment.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uFiscalDFeReport.h"
#include "platform/base/Currency.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SystemInfo.h"

#include <gtest/gtest.h>

TEST(FormatosImpressao, NumerosComVirgulaEPontoQualquerQueSejaALocalidade)
{
    // A machine set to the US conventions prints the same.
    ScopedFormatSettings americana(FormatSettings::invariant());
    // A mask of four places groups thousands with a dot and uses a decimal comma, so 1234.5 prints
    // as "1.234,5000".
    EXPECT_EQ(FormatarNumeroMascara(1234.5, MascaraCasasDecimais(4)), "1.234,5000");
    // An empty mask falls back to two decimals.
    EXPECT_EQ(FormatarNumeroMascara(1234.5, QString()), "1.234,50");
    EXPECT_EQ(FormatarValor(Currency::fromDouble(1521)), "1.521,00");
    // -0.005 rounds away from zero to -0,01.
    EXPECT_EQ(FormatarValor(Currency::fromDouble(-0.005)), "-0,01");
    EXPECT_EQ(FormatarNumeroCurto(3.5), "3,5");
    EXPECT_EQ(MascaraCasasDecimais(0), "0");
    // Negative place counts are treated like zero.
    EXPECT_EQ(MascaraCasasDecimais(-2), "0");
    EXPECT_EQ(MascaraCasasDecimais(2), ",0.00");
    // FormatarNumeroNF pads to nine digits and groups them in threes.
    EXPECT_EQ(FormatarNumeroNF(1234), "000.001.234");
}

TEST(FormatosImpressao, DocumentosCepTelefoneEDatas)
{
    const struct {
        QString valor;
        QString esperado;
    } documentos[] = {
        {"34128745000152", "34.128.745/0001-52"},
        {"34.128.745/0001-52", "34.128.745/0001-52"},
        {"68834846982", "688.348.469-82"},
        // A CPF that lost its leading zero keeps eleven digits.
        {"8834846982", "088.348.469-82"},
        {"", ""},
    };
    for (const auto &c : documentos)
        EXPECT_EQ(FormatarCNPJouCPF(c.valor), c.esperado) << c.valor.toStdString();

    // The postal code is padded to eight digits, so 1302000 becomes "01302-000", and 0 gives an
    // empty text.
    EXPECT_EQ(FormatarCEP(1302000), "01302-000");
    EXPECT_EQ(FormatarCEP(0), "");
    const struct {
        QString valor;
        QString esperado;
    } telefones[] = {
        {"1132561000", "(11)3256-1000"},
        {"35912345678", "(35)91234-5678"},
        {"551912345678", "(19)1234-5678"},
        {"32561000", "3256-1000"},
        {"ramal 12", "ramal 12"},
    };
    for (const auto &c : telefones)
        EXPECT_EQ(FormatarFone(c.valor), c.esperado) << c.valor.toStdString();

    const QDateTime quando = DataHoraFiscal(QDate(2026, 11, 20), QTime(9, 5, 7));
    EXPECT_EQ(FormatarData(quando), "20/11/2026");
    EXPECT_EQ(FormatarDataHora(quando), "20/11/2026 09:05:07");
    EXPECT_EQ(FormatarDataHora(DataHoraVazia()), "");
    EXPECT_EQ(FormatarData(QDateTime()), "");
}

TEST(FiscalDFeReport, CasasDecimaisDeQuantidadesEValoresUnitarios)
{
    TFiscalDFeReport relatorio;
    TCasasDecimais &casas = relatorio.CasasDecimais();
    // Quantity places are capped at 4 and unit-value places floored at 0.
    casas.SetqCom(7);
    EXPECT_EQ(casas.qCom(), 4);
    casas.SetvUnCom(-3);
    EXPECT_EQ(casas.vUnCom(), 0);

    // With false, a whole quantity loses its decimals, but 1234.5 still keeps all four places.
    EXPECT_EQ(relatorio.FormatarQuantidade(3.0, false), "3");
    EXPECT_EQ(relatorio.FormatarQuantidade(3.0, true), "3,0000");
    EXPECT_EQ(relatorio.FormatarQuantidade(1234.5, false), "1.234,5000");
    // No decimal places: whole numbers.
    EXPECT_EQ(relatorio.FormatarValorUnitario(12.6), "13");

    // In mask mode the Mask strings replace the place counts. ",0.00##" allows up to four places,
    // so 1.23456 prints as "1,2346".
    casas.Formato = TDetFormato::tdetMascara;
    casas.MaskqCom = QStringLiteral(",0.000");
    casas.MaskvUnCom = QStringLiteral(",0.00##");
    EXPECT_EQ(relatorio.FormatarQuantidade(2.5), "2,500");
    EXPECT_EQ(relatorio.FormatarValorUnitario(1.23456), "1,2346");
}

TEST(FiscalDFeReport, CopiasIgnoramValorNegativo)
{
    TFiscalDFeReport relatorio;
    EXPECT_EQ(relatorio.NumCopias(), 1);
    // A negative count is ignored and the previous value is kept, but 0 is accepted.
    relatorio.SetNumCopias(-1);
    EXPECT_EQ(relatorio.NumCopias(), 1);
    relatorio.SetNumCopias(0);
    EXPECT_EQ(relatorio.NumCopias(), 0);
}

TEST(FiscalDFeReport, PastaPDFPadraoAoLadoDoExecutavelEValorAparado)
{
    TempDir programa;
    // The program folder is pointed at a temporary directory through the environment, so the
    // default PDF folder is predictable.
    ScopedEnvironmentVariable pasta("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()));
    TFiscalDFeReport relatorio;
    EXPECT_EQ(relatorio.PathPDF(), ProgramFolder() + "pdf/");
    // The path is trimmed and given a trailing separator.
    relatorio.SetPathPDF(QStringLiteral("  /srv/notas/pdf  "));
    EXPECT_EQ(relatorio.PathPDF(), "/srv/notas/pdf/");
    // The base's per-document hook keeps the folder.
    relatorio.UsaSeparadorPathPDF = true;
    EXPECT_EQ(relatorio.PathPDF(), "/srv/notas/pdf/");
}
