#include "fiscal/dfe/fscEstados.h"
#include "fiscal/mdfe/MDFeConversao.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "platform/base/IniFile.h"
#include "support/QtGTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mdfe;

TEST(ConfiguracoesMDFe, DefaultsOfTheMDFeSettings)
{
    const TGeralConfMDFe geral;
    EXPECT_EQ(geral.VersaoDF, TVersaoMDFe::ve300);
    EXPECT_EQ(geral.GerarInfMDFeSupl, TForcarGeracaoTag::fgtSempre);
    const TArquivosConfMDFe arquivos;
    EXPECT_FALSE(arquivos.EmissaoPathMDFe);
    EXPECT_FALSE(arquivos.SalvarApenasMDFeProcessados);
    EXPECT_FALSE(arquivos.NormatizarMunicipios);
    EXPECT_TRUE(arquivos.PathMDFe.isEmpty());
    EXPECT_TRUE(arquivos.PathEvento.isEmpty());
    EXPECT_TRUE(arquivos.PathArquivoMunicipios.isEmpty());
    EXPECT_EQ(SessaoIniMDFe(), QStringLiteral("MDFe"));
    EXPECT_EQ(NomeRecursoServicosMDFe(), QStringLiteral("FiscalMDFeServicos"));
}

TEST(ConfiguracoesMDFe, SettingsGoToTheMDFeSectionOfAnIniFileAndComeBack)
{
    TempDir pasta;
    const QString caminho = pasta.file(QStringLiteral("config.ini"));
    {
        TGeralConfMDFe geral;
        geral.VersaoDF = TVersaoMDFe::ve100;
        geral.GerarInfMDFeSupl = TForcarGeracaoTag::fgtSomenteHomologacao;
        TArquivosConfMDFe arquivos;
        arquivos.SalvarApenasMDFeProcessados = true;
        arquivos.NormatizarMunicipios = true;
        arquivos.PathMDFe = QStringLiteral("/dados/MDFe");
        arquivos.PathArquivoMunicipios = QStringLiteral("/dados/MunIBGE");
        IniFile ini(caminho);
        geral.GravarIni(ini);
        arquivos.GravarIni(ini);
    }
    const IniFile ini(caminho);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("MDFe")),
              (QStringList{"VersaoDF", "GerarInfMDFeSupl", "SalvarApenasMDFeProcessados", "EmissaoPathMDFe",
                           "NormatizarMunicipios", "PathMDFe", "PathEvento", "PathArquivoMunicipios"}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MDFe"), QStringLiteral("VersaoDF"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MDFe"), QStringLiteral("GerarInfMDFeSupl"), QString()), QStringLiteral("2"));

    TGeralConfMDFe geral;
    TArquivosConfMDFe arquivos;
    arquivos.PathEvento = QStringLiteral("mantido quando vazio no arquivo");
    geral.LerIni(ini);
    arquivos.LerIni(ini);
    EXPECT_EQ(geral.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(geral.GerarInfMDFeSupl, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_TRUE(arquivos.SalvarApenasMDFeProcessados);
    EXPECT_FALSE(arquivos.EmissaoPathMDFe);
    EXPECT_TRUE(arquivos.NormatizarMunicipios);
    EXPECT_EQ(arquivos.PathMDFe, QStringLiteral("/dados/MDFe"));
    EXPECT_EQ(arquivos.PathEvento, QString());
    EXPECT_EQ(arquivos.PathArquivoMunicipios, QStringLiteral("/dados/MunIBGE"));
}

TEST(ConfiguracoesMDFe, ReadingKeepsCurrentValuesForMissingKeysAndUnknownOrdinals)
{
    IniFile ini = IniFile::fromText(QStringLiteral("[MDFe]\r\nVersaoDF=7\r\n"));
    TGeralConfMDFe geral;
    geral.GerarInfMDFeSupl = TForcarGeracaoTag::fgtNunca;
    geral.LerIni(ini);
    EXPECT_EQ(geral.VersaoDF, TVersaoMDFe::ve300);
    EXPECT_EQ(geral.GerarInfMDFeSupl, TForcarGeracaoTag::fgtNunca);
}

TEST(ConfiguracoesMDFe, BuiltInEndpointTableSendsEveryStateToTheSharedAuthority)
{
    const QString texto = TabelaServicosMDFe();
    ASSERT_FALSE(texto.isEmpty());
    const IniFile tabela = IniFile::fromText(texto);
    EXPECT_EQ(tabela.ReadSections().size(), 56);
    for (const TEstadoUF &estado : EstadosUF()) {
        for (const char *ambiente : {"P", "H"}) {
            const QString secao = QStringLiteral("MDFe_%1_%2").arg(QLatin1String(estado.sigla), QLatin1String(ambiente));
            EXPECT_EQ(tabela.ReadSection(secao), QStringList{QStringLiteral("Usar")}) << secao.toStdString();
            EXPECT_EQ(tabela.ReadString(secao, QStringLiteral("Usar"), QString()),
                      QStringLiteral("MDFe_SVRS_") + QLatin1String(ambiente));
        }
    }
    const std::pair<QString, QString> servicos[] = {
        {"RecepcaoEvento", "/ws/mdferecepcaoevento/MDFeRecepcaoEvento.asmx"},
        {"MDFeRecepcao", "/ws/mdferecepcao/MDFeRecepcao.asmx"},
        {"MDFeRetRecepcao", "/ws/mdferetrecepcao/MDFeRetRecepcao.asmx"},
        {"MDFeConsultaProtocolo", "/ws/mdfeconsulta/MDFeConsulta.asmx"},
        {"MDFeStatusServico", "/ws/mdfestatusservico/MDFeStatusServico.asmx"},
        {"MDFeConsNaoEnc", "/ws/mdfeconsnaoenc/MDFeConsNaoEnc.asmx"},
        {"MDFeDistDFeInt", "/WS/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx"},
    };
    for (const char *ambiente : {"P", "H"}) {
        const QString secao = QStringLiteral("MDFe_SVRS_") + QLatin1String(ambiente);
        for (const auto &[servico, caminho] : servicos) {
            for (const char *versao : {"_1.00", "_3.00"}) {
                const QString url = tabela.ReadString(secao, servico + QLatin1String(versao), QString());
                EXPECT_TRUE(url.startsWith(QLatin1String("https://")) && url.endsWith(caminho))
                    << secao.toStdString() << ' ' << servico.toStdString() << versao;
            }
        }
        EXPECT_TRUE(tabela.ReadString(secao, QStringLiteral("MDFeRecepcaoSinc_3.00"), QString())
                        .endsWith(QLatin1String("/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx")));
        EXPECT_FALSE(tabela.ValueExists(secao, QStringLiteral("MDFeRecepcaoSinc_1.00")));
        EXPECT_TRUE(tabela.ReadString(secao, QStringLiteral("URL-QRCode"), QString()).endsWith(QLatin1String("/mdfe/qrCode")));
        EXPECT_TRUE(tabela.ReadString(secao, QStringLiteral("URL-ConsultaMDFe"), QString()).endsWith(QLatin1String("/MDFe/consulta")));
    }
    EXPECT_NE(tabela.ReadString(QStringLiteral("MDFe_SVRS_P"), QStringLiteral("MDFeRecepcao_3.00"), QString()),
              tabela.ReadString(QStringLiteral("MDFe_SVRS_H"), QStringLiteral("MDFeRecepcao_3.00"), QString()));
}
