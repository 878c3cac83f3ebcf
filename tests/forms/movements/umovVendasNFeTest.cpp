// The issuing window over a real database and the loopback tax authority:
// a sale of two items and two instalments becomes an authorised NF-e
// (recorded on the sale, nfeProc valid and signed, DANFE PDF), then gets a
// correction letter and a cancellation; a number is voided on a sale
// without a key and refused on an authorised one; a lost answer is
// recovered by consulting.
#include "EmissaoNFeTestSupport.h"
#include "app/LoginTestSupport.h"

#include "../fiscal/nfe/ValidadorEsquema.h"
#include "app/AbridoresJanelas.h"
#include "app/JanelaPrincipalTestSupport.h"
#include "core/CaixaLeituraCodigo.h"
#include "core/JanelasCadastro.h"
#include "core/uAppVerInfo.h"
#include "data/producao/udtmGorvash.h"
#include "data/vendas/SelecaoVendas.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "forms/movements/umovVendas.h"
#include "forms/movements/umovVendasConfiguracao.h"
#include "forms/movements/umovVendasMensagem.h"
#include "forms/movements/umovVendasNFe.h"
#include "forms/registrations/ucadProdutos.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/EventErrors.h"

#include "platform/report/ReportTestSupport.h"
#include "support/FakeSmtpServer.h"
#include "support/TestTaxAuthorityXml.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using S = TestTaxAuthorityNFe::Servico;

namespace {

// Runs a handler as the window's event loop would; a failure's message
// fails the test.
bool Executar(const std::function<void()> &Acao)
{
    try {
        Acao();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &erro) {
        ADD_FAILURE() << erro.what();
        return false;
    }
}

// The PDF named on the window's output after "PDF: ".
QString PdfDaSaida(const QString &Saida)
{
    const qsizetype inicio = Saida.lastIndexOf(QStringLiteral("PDF: "));
    return inicio < 0 ? QString() : Saida.mid(inicio + 5).section(u'\n', 0, 0).trimmed();
}

} // namespace

class EmissaoNFeTeste : public EmissaoNFeTesteBase {
protected:
    // The sale the sales window would have current.
    void selecionar(const QString &Codigo)
    {
        FiltroVendas filtro;
        filtro.serie = 8;
        filtro.codigo = Codigo;
        SelecionarVendas(ovani().tblVendas, filtro);
        ASSERT_FALSE(ovani().tblVendas.IsEmpty());
    }

    // The issuing window as the program makes it, trusting the loopback
    // authority's chain (as a shop installs the ICP-Brasil one) and printing
    // to no printer.
    void prepararJanela(TmovVendasNFe &Janela)
    {
        Janela.FiscalNFe.SSL().SetArquivoCA(sefaz.ArquivoCA());
        Janela.FiscalNFe.Configuracoes().WebServices().SetTimeOut(5000);
        Janela.Emissao().ImprimirAposAutorizar = false;
    }

    std::unique_ptr<TmovVendasNFe> janela(const QString &Codigo)
    {
        selecionar(Codigo);
        auto j = std::make_unique<TmovVendasNFe>();
        prepararJanela(*j);
        return j;
    }
};

TEST_F(EmissaoNFeTeste, VendaViraNFeAutorizadaCartaCancelamentoEInutilizacao)
{
    auto j = janela(QStringLiteral("000123"));
    EXPECT_EQ(QStringLiteral("Ambiente: Homologação"), j->stbStatus->PanelText(2));
    ASSERT_TRUE(Executar([&] { j->btnEmitirClick(false); })) << j->memSaida->toPlainText().toStdString();

    // The window took no input while the authority was called, and named the
    // call; it is back once the call ended.
    EXPECT_TRUE(j->isEnabled());
    EXPECT_EQ(0, dialogs->busyDepth());
    EXPECT_TRUE(TmovVendasMensagem::Instancia().lblStatus->text().endsWith(QStringLiteral("dados da NFe...")));
    EXPECT_FALSE(TmovVendasMensagem::Instancia().isVisible());

    // The sale holds the key, protocol and status, committed.
    const TNFeDaVenda emitida = autorizada(1);
    ASSERT_EQ(44, emitida.Chave.size());
    EXPECT_EQ(QStringLiteral("E"), ovani().tblVendas.FieldByName(QStringLiteral("TP_SITUACAO")).AsString());

    // The nfeProc file, relative to the shared NF-e folder, validates and its
    // signature verifies from outside the program.
    EXPECT_FALSE(QDir::isAbsolutePath(emitida.ArquivoXml)) << emitida.ArquivoXml.toStdString();
    const QString xml = LerTextoNFe(ArquivoNaPastaNFe(j->Emissao().PastaNFe(), emitida.ArquivoXml));
    ASSERT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << emitida.ArquivoXml.toStdString();
    EXPECT_EQ(QStringList(), ValidarContraEsquema(xml, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CEST>0100300</CEST>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cEAN>SEM GTIN</cEAN>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>002</nDup>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tPag>15</tPag>")));
    AutoridadeXml::Doc doc = AutoridadeXml::Ler(xml.toUtf8());
    ASSERT_TRUE(doc);
    xmlNode *nfeNo = AutoridadeXml::Filho(xmlDocGetRootElement(doc.get()), "NFe");
    ASSERT_NE(nullptr, nfeNo);
    EXPECT_EQ(QString(), AutoridadeXml::ConferirAssinatura(nfeNo, TestCertificates::Instancia().caPem).erro);

    // The DANFE PDF holds the key.
    const QString pdf = j->Emissao().PastaPDF + u'/' + emitida.Chave + QStringLiteral("-nfe.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString textoDanfe = TextoPdfNFe(pdf);
    EXPECT_TRUE(QString(textoDanfe).remove(u' ').contains(emitida.Chave)) << textoDanfe.toStdString();
    EXPECT_TRUE(textoDanfe.contains(QStringLiteral("PARAFUSO SEXTAVADO")));
    // Its barcode, read from the rendered page as a scanner would, is the key.
    EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + emitida.Chave}, decodeBarcodes(pdf, 1, 150));

    // A second press never sends it again.
    EXPECT_FALSE(Executar([&] {
        try {
            j->btnEmitirClick(false);
        } catch (const Exception &erro) {
            EXPECT_TRUE(erro.message().contains(emitida.Protocolo));
            throw EAbort();
        }
    }));
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));

    // The XML and the PDF mailed to the client over STARTTLS.
    FakeSmtpServer smtp(FakeSmtpServer::Mode::StartTls);
    executar(QStringLiteral("UPDATE SIS_USUARIOS SET TX_EMAIL_CONTA = '%2', TX_EMAIL_SMTP = '127.0.0.1', "
                            "TX_EMAIL_SMTP_PORTA = '%1', TX_EMAIL_USUARIO = '%2', TX_EMAIL_SENHA = '%3', "
                            "TP_EMAIL_SSL = 'N' WHERE ID_USUARIO = 1")
                 .arg(smtp.port())
                 .arg(QString::fromLatin1(FakeSmtpServer::kUser), QString::fromLatin1(FakeSmtpServer::kPassword)));
    executar(QStringLiteral("UPDATE QSV_CLIENTES SET TX_EMAIL = 'ana@exemplo.com.br' WHERE ID_CLIENTE = 30"));
    j->FormCreate();
    j->FiscalMail.ArquivoCA = sefaz.ArquivoCA();
    ASSERT_TRUE(Executar([&] { j->btnEnviarClick(); })) << j->memSaida->toPlainText().toStdString();
    ASSERT_TRUE(smtp.waitForSessions(1));
    const FakeSmtpServer::Session sessao = smtp.sessions().first();
    EXPECT_TRUE(sessao.tlsActive);
    EXPECT_TRUE(sessao.recipients.join(',').contains("ana@exemplo.com.br"));
    EXPECT_TRUE(sessao.data.contains(emitida.Chave.toLatin1() + "-nfe.xml")) << sessao.data.left(2000).constData();
    EXPECT_TRUE(sessao.data.contains(emitida.Chave.toLatin1() + "-nfe.pdf"));
    EXPECT_TRUE(j->memSaida->toPlainText().contains(
        QStringLiteral("A NFe em PDF e o XML foram enviados para o e-mail ana@exemplo.com.br")));

    // Correction letter: registered, recorded with its file, and printed to
    // the PDF the user names, which is then opened.
    QStringList abertos;
    j->AbrirPDF = [&](const QString &Arquivo) { abertos << Arquivo; };
    j->edtCorrecao->setText(QStringLiteral("Endereço de entrega: Rua Augusta, 1500"));
    const QString cartaPdf = store.file(QStringLiteral("carta.pdf"));
    dialogs->Answer(DialogService::Yes).AnswerPath(cartaPdf).Answer(DialogService::Ok);
    ASSERT_TRUE(Executar([&] { j->Button1Click(); })) << j->memSaida->toPlainText().toStdString();
    const TNFeDaVenda corrigida = nfe(1);
    ASSERT_FALSE(corrigida.ArquivoCartaCorrecao.isEmpty());
    EXPECT_TRUE(QFile::exists(ArquivoNaPastaNFe(j->Emissao().PastaNFe(), corrigida.ArquivoCartaCorrecao)));
    EXPECT_TRUE(sefaz.Nota(emitida.Chave)->eventos.contains(QStringLiteral("110110|1")));
    EXPECT_EQ(QStringLiteral("PDF gerado com sucesso"), dialogs->lastText());
    EXPECT_EQ(QStringList{cartaPdf}, abertos);
    const QString textoCarta = TextoPdfNFe(cartaPdf);
    EXPECT_TRUE(textoCarta.contains(QStringLiteral("Rua Augusta, 1500"))) << textoCarta.toStdString();
    EXPECT_TRUE(textoCarta.contains(QStringLiteral("RELATÓRIO DE CARTA DE CORREÇÃO ELETRÔNICA")));
    EXPECT_TRUE(textoCarta.contains(QStringLiteral("EMPRESA TESTE LTDA")));
    EXPECT_TRUE(textoCarta.contains(QStringLiteral("529.982.247-25"))) << textoCarta.toStdString();
    // The program's company is the footer's author.
    EXPECT_TRUE(textoCarta.endsWith(QStringLiteral("Desenvolvido por ") + sistema().AppVerInfo->CompanyName()));
    EXPECT_FALSE(sistema().AppVerInfo->CompanyName().isEmpty());

    // Reprinted from the menu; cancelling the file dialog writes nothing.
    const QString reimpressa = store.file(QStringLiteral("reimpressa.pdf"));
    dialogs->AnswerPath(reimpressa).Answer(DialogService::Ok);
    ASSERT_TRUE(Executar([&] { j->ImprimirCartadeCorreo1Click(); }));
    EXPECT_EQ(QStringLiteral("PDF gerado com sucesso"), dialogs->lastText());
    EXPECT_TRUE(TextoPdfNFe(reimpressa).contains(QStringLiteral("Rua Augusta, 1500")));
    dialogs->AnswerPath(QString());
    const size_t mostradas = dialogs->shown().size();
    ASSERT_TRUE(Executar([&] { j->ImprimirCartadeCorreo1Click(); }));
    EXPECT_EQ(mostradas + 1, dialogs->shown().size()) << "the file dialog alone";
    EXPECT_EQ(2, abertos.size());

    // A PDF that cannot be written is reported, and nothing is opened.
    QFile bloqueio(store.file(QStringLiteral("arquivo-comum")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    dialogs->AnswerPath(bloqueio.fileName() + QStringLiteral("/carta.pdf")).Answer(DialogService::Ok);
    ASSERT_TRUE(Executar([&] { j->ImprimirCartadeCorreo1Click(); }));
    EXPECT_EQ(QStringLiteral("Falha ao gerar o PDF"), dialogs->lastText());
    EXPECT_EQ(2, abertos.size());

    // Cancellation: the sale is cancelled and its open instalments go.
    dialogs->AnswerInput(QStringLiteral("1")).AnswerInput(QStringLiteral("Pedido cancelado pelo cliente antes da entrega"));
    ASSERT_TRUE(Executar([&] { j->CancelarNotaFiscal2Click(); }));
    EXPECT_EQ(QStringLiteral("X"), nfe(1).Situacao);
    EXPECT_EQ(0, parcelas(1));
    EXPECT_EQ(2, parcelas(2));
    const QString eventoPdf = PdfDaSaida(j->memSaida->toPlainText());
    ASSERT_TRUE(QFile::exists(eventoPdf)) << j->memSaida->toPlainText().toStdString();
    const QString textoEvento = TextoPdfNFe(eventoPdf);
    EXPECT_TRUE(QString(textoEvento).remove(u' ').contains(emitida.Chave)) << textoEvento.toStdString();
    EXPECT_TRUE(textoEvento.contains(QStringLiteral("Pedido cancelado pelo cliente"))) << textoEvento.toStdString();

    // Voiding the number of a sale without a key: series 1, that number.
    auto semChave = janela(QStringLiteral("000124"));
    dialogs->AnswerInput(QStringLiteral("Numeração pulada por falha no sistema"));
    ASSERT_TRUE(Executar([&] { semChave->InutilizarNotaFiscal1Click(); }));
    EXPECT_TRUE(sefaz.Inutilizacoes().contains(QStringLiteral("11222333000181|55|1|124|124")))
        << sefaz.Inutilizacoes().join(u',').toStdString();
    EXPECT_EQ(QStringLiteral("I"), nfe(2).Situacao);
    const QString inutilizacaoPdf = PdfDaSaida(semChave->memSaida->toPlainText());
    ASSERT_TRUE(QFile::exists(inutilizacaoPdf)) << semChave->memSaida->toPlainText().toStdString();
    const QString textoInutilizacao = TextoPdfNFe(inutilizacaoPdf);
    EXPECT_TRUE(textoInutilizacao.contains(QStringLiteral("pulada por falha no sistema")))
        << textoInutilizacao.toStdString();

    // And refused on an authorised sale.
    auto autorizada = janela(QStringLiteral("000125"));
    ASSERT_TRUE(Executar([&] { autorizada->btnEmitirClick(false); }));
    const int inutilizacoes = sefaz.Chamadas(S::Inutilizacao);
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(Executar([&] { autorizada->InutilizarNotaFiscal1Click(); }));
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não pode ser inutilizado")));
    EXPECT_EQ(inutilizacoes, sefaz.Chamadas(S::Inutilizacao));
    EXPECT_EQ(QStringLiteral("E"), nfe(3).Situacao);
}

TEST_F(EmissaoNFeTeste, RespostaPerdidaSeRecuperaConsultandoSemDuplicar)
{
    auto j = janela(QStringLiteral("000123"));
    // The authority authorises, the answer never arrives, and the situation
    // query fails too.
    sefaz.Programar(S::Autorizacao, {0, true, 0});
    sefaz.Programar(S::Consulta, {0, false, 503});
    EXPECT_FALSE(Executar([&] {
        try {
            j->btnEmitirClick(false);
        } catch (const std::exception &) {
            throw EAbort();
        }
    }));
    const TNFeDaVenda pendente = nfe(1);
    EXPECT_EQ(QStringLiteral("A"), pendente.Situacao);
    EXPECT_EQ(44, pendente.Chave.size());
    EXPECT_TRUE(pendente.Protocolo.isEmpty());

    // The next try asks about that key and records what the authority holds.
    ASSERT_TRUE(Executar([&] { j->btnEmitirClick(false); })) << j->memSaida->toPlainText().toStdString();
    const TNFeDaVenda emitida = nfe(1);
    EXPECT_EQ(QStringLiteral("E"), emitida.Situacao);
    EXPECT_EQ(pendente.Chave, emitida.Chave);
    EXPECT_EQ(sefaz.Nota(emitida.Chave)->nProt, emitida.Protocolo);
    EXPECT_EQ(1, sefaz.Chamadas(S::Autorizacao));
    EXPECT_EQ(1, sefaz.QuantidadeDeNotas());
}

TEST_F(EmissaoNFeTeste, VisualizarNaoMudaAVenda)
{
    auto j = janela(QStringLiteral("000123"));
    const QString consulta = QStringLiteral("SELECT TP_SITUACAO || '|' || COALESCE(CD_NFE_CHAVE, '') || '|' || "
                                            "COALESCE(TX_NFE_XML, '') FROM OVN_VENDAS WHERE ID_VENDA = 1");
    const QStringList antes = valores(consulta);
    ASSERT_EQ(QStringList{QStringLiteral("A||")}, antes);
    // The preview is closed as soon as it shows.
    QTimer fechar;
    QObject::connect(&fechar, &QTimer::timeout, [] {
        if (QWidget *previa = QApplication::activeModalWidget())
            previa->close();
    });
    fechar.start(50);
    ASSERT_TRUE(Executar([&] { j->btnEmitirClick(true); }));
    EXPECT_EQ(antes, valores(consulta));
    EXPECT_EQ(0, sefaz.Chamadas(S::Autorizacao));
}

TEST_F(EmissaoNFeTeste, ConfiguracaoCancelarNaoMudaNadaEOkGrava)
{
    const QString consulta = QStringLiteral("SELECT TP_NFE_AMBIENTE || '|' || TX_NFE_ESTADO FROM OVN_CONFIGURACAO");
    const QStringList antes = valores(consulta);
    ASSERT_EQ(QStringList{QStringLiteral("T|SP")}, antes);
    for (bool confirmar : {false, true}) {
        // The window frees itself when closed.
        QPointer<TmovVendasConfiguracao> dialogo = new TmovVendasConfiguracao;
        QTimer::singleShot(0, dialogo, [&] {
            dialogo->cmbAmbiente->setCurrentIndex(dialogo->cmbAmbiente->findData(QStringLiteral("P")));
            Q_EMIT dialogo->cmbAmbiente->activated(dialogo->cmbAmbiente->currentIndex());
            dialogo->edtEstado->setFocus();
            dialogo->edtEstado->selectAll();
            TypeText(dialogo->edtEstado, QStringLiteral("rj"));
            (confirmar ? dialogo->btnConfirmar : dialogo->btnCancelar)->click();
        });
        dialogo->ShowModal();
        delete dialogo.data();
        const QStringList depois = valores(consulta);
        if (confirmar)
            EXPECT_EQ(QStringList{QStringLiteral("P|RJ")}, depois);
        else
            EXPECT_EQ(antes, depois);
    }
}

TEST_F(EmissaoNFeTeste, BotaoNFeDaJanelaDeVendasAbreAEmissao)
{
    // The clerk logs in through the program's login dialog.
    sistema().IdUsuario = 0;
    RespostasModais login({EntrarComo("LZJZLJ", "LZJZLJ")});
    ASSERT_TRUE(TfrmLogin::EfetuarLogin(nullptr));
    EXPECT_TRUE(login.todasUsadas());
    EXPECT_EQ(QStringLiteral("LZJZLJ"), sistema().NomeUsuario);
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_USUARIO FROM SIS_USUARIOS WHERE TX_USUARIO = 'LZJZLJ'")).value(0).toInt(),
              sistema().IdUsuario);
    // The hooks the program installs at start.
    AbridoresPrograma abridores;
    ASSERT_TRUE(static_cast<bool>(TmovVendas::AbrirEmissaoNFe));
    selecionar(QStringLiteral("000123"));
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *emissao = qobject_cast<TmovVendasNFe *>(w); emissao && emissao->isVisible()) {
                EXPECT_EQ(1, emissao->IdVenda());
                emissao->close();
            }
    });
    TmovVendas::AbrirEmissaoNFe(nullptr);
}

TEST_F(EmissaoNFeTeste, MenuOpcoesMostraDesabilitadasAsEntradasSemAcao)
{
    AbridoresPrograma abridores;
    ASSERT_TRUE(static_cast<bool>(TmovVendas::AbrirEmissaoNFe));
    selecionar(QStringLiteral("000123"));
    // Each entry of "Opções" in order: its text, then "-" when disabled and
    // "oculta" when hidden.
    QStringList entradas;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *emissao = qobject_cast<TmovVendasNFe *>(w); emissao && emissao->isVisible()) {
                for (QMenu *menu : emissao->findChildren<QMenu *>())
                    if (menu->title() == QStringLiteral("Opções"))
                        for (QAction *item : menu->actions())
                            entradas << item->text() + (item->isEnabled() ? QString() : QStringLiteral(" -"))
                                            + (item->isVisible() ? QString() : QStringLiteral(" oculta"));
                emissao->close();
            }
    });
    TmovVendas::AbrirEmissaoNFe(nullptr);
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("Configuração"), QStringLiteral("Consultar Nota Fiscal"),
                                     QStringLiteral("Enviar Nota Fiscal por E-Mail -"),
                                     QStringLiteral("Emitir em Situação de Contingência -"),
                                     QStringLiteral("Cancelar Nota Fiscal - Antigo - oculta"),
                                     QStringLiteral("Cancelar Nota Fiscal"), QStringLiteral("Inutilizar Nota Fiscal"),
                                     QStringLiteral("Inutilizar Nota Fiscal em Lote -")}));
}

TEST_F(EmissaoNFeTeste, EmailSemEnderecoDoClienteNaoEnviaNada)
{
    executar(QStringLiteral("UPDATE SIS_USUARIOS SET TX_EMAIL_CONTA = 'loja@exemplo.com.br' WHERE ID_USUARIO = 1"));
    auto j = janela(QStringLiteral("000123"));
    dialogs->Answer(DialogService::Ok);
    EXPECT_FALSE(Executar([&] { j->btnEnviarClick(); }));
    EXPECT_EQ(QStringLiteral("Não existem uma conta de e-mail configurada para este CLIENTE."), dialogs->lastText());
}

TEST_F(EmissaoNFeTeste, EventosRecusadosNaoMudamAVenda)
{
    auto j = janela(QStringLiteral("000123"));
    ASSERT_TRUE(Executar([&] { j->btnEmitirClick(false); }));
    const TNFeDaVenda emitida = nfe(1);
    ASSERT_EQ(QStringLiteral("E"), emitida.Situacao);

    // A letter the authority refuses is not recorded; its reason is shown.
    sefaz.ForcarResultadoDeEvento(emitida.Chave, QStringLiteral("110110"), 594,
                                  QStringLiteral("Rejeição: O número de sequencia do evento informado é maior que o permitido"));
    j->edtCorrecao->setText(QStringLiteral("Endereço de entrega: Rua Augusta, 1500"));
    ASSERT_TRUE(Executar([&] { j->Button1Click(); }));
    EXPECT_TRUE(nfe(1).ArquivoCartaCorrecao.isEmpty());
    EXPECT_TRUE(j->memSaida->toPlainText().contains(QStringLiteral("Carta de Correção não registrada: 594")));

    // A cancellation refused after the deadline leaves the sale and its
    // instalments as they were.
    sefaz.ForcarResultadoDeEvento(emitida.Chave, QStringLiteral("110111"), 501,
                                  QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação"));
    dialogs->AnswerInput(QStringLiteral("1")).AnswerInput(QStringLiteral("Pedido cancelado pelo cliente antes da entrega"));
    ASSERT_TRUE(Executar([&] { j->CancelarNotaFiscal2Click(); }));
    EXPECT_EQ(QStringLiteral("E"), nfe(1).Situacao);
    EXPECT_EQ(2, parcelas(1));
    EXPECT_TRUE(j->memSaida->toPlainText().contains(QStringLiteral("Prazo de Cancelamento superior")));
}

TEST_F(EmissaoNFeTeste, MultiEmpresaSegueASerieDaVendaENotaDeExportacao)
{
    configurar(QStringLiteral("TP_MULTI_EMPRESA = 'S'"));
    executar(QStringLiteral("UPDATE OVN_SERIES SET TX_NFE_CERTIFICADO = 'ABC123', TX_ESTADO = 'RJ', TP_NFE_AMBIENTE = 'P', "
                            "TX_CNPJ = '34.128.745/0001-52', TX_DESCRICAO = 'FILIAL RIO', CD_CIDADE = '3304557' "
                            "WHERE ID_SERIE = 8"));
    executar(QStringLiteral("UPDATE QSV_CLIENTES SET TX_PAIS = NULL WHERE ID_CLIENTE = 30"));
    auto j = janela(QStringLiteral("000123"));
    EXPECT_EQ(QStringLiteral("Certificado: ABC123"), j->stbStatus->PanelText(0));
    EXPECT_EQ(QStringLiteral("UF: RJ"), j->stbStatus->PanelText(1));
    EXPECT_EQ(QStringLiteral("Ambiente: Produção"), j->stbStatus->PanelText(2));
    TConfiguracoesNFe &conf = j->FiscalNFe.Configuracoes();
    EXPECT_EQ(TfscTipoAmbiente::taProducao, conf.WebServices().Ambiente);
    EXPECT_TRUE(conf.Arquivos().SepararPorCNPJ);

    // A client without a country is shown as an export.
    j->FormShow();
    EXPECT_TRUE(j->memSaida->toPlainText().startsWith(QStringLiteral("Nota Fiscal EXPORTAÇÃO")));
}

// The sale made in the sales window (two items read by code, two
// instalments from the payment term, confirmed) and issued from its NF-e
// button.
TEST_F(EmissaoNFeTeste, VendaFeitaNaJanelaDeVendasEmitidaPeloBotaoNFe)
{
    // The hooks the program installs at start: the NF-e button opens the
    // issuing window as the program does.
    AbridoresPrograma abridores;
    // Only the sale made here.
    for (const char *tabela : {"QSV_RECEBIMENTOS", "OVN_VENDAS_PRODUTOS", "OVN_VENDAS"})
        executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    executar(QStringLiteral("INSERT INTO OVN_ESTOQUES (ID_ESTOQUE, TX_DESCRICAO) VALUES (1, 'LOJA')"));
    executar(QStringLiteral("INSERT INTO QSV_PLANOCONTAS (ID_PLANOCONTA, TX_TITULO) VALUES (700, 'BANCO')"));
    if (contar(QStringLiteral("QSV_CONFIGURACAO")) == 0)
        executar(QStringLiteral("INSERT INTO QSV_CONFIGURACAO (ID_CONFIGURACAO) VALUES (1)"));
    executar(QStringLiteral("UPDATE OVN_PRODUTOS SET VL_VENDA_A = ID_PRODUTO * 5"));
    executar(QStringLiteral("UPDATE QSV_PRAZOSRECEBIMENTO SET TP_PRAZO = 'P'"));
    configurar(QStringLiteral("TX_TABELA_A = 'VAREJO', CD_IPI = '53', CD_PIS = '01', CD_COFINS = '01'"));

    // A product registered through its window, as the clerk types it.
    {
        TdtmGorvash producao;  // the production tables the products window shows
        TcadProdutos produtos;
        ShowActive(produtos);
        produtos.findChild<QAbstractButton *>(QStringLiteral("btnNovo"))->click();
        ASSERT_EQ(DatasetState::Insert, ovani().tblProdutos.State());
        const auto digitar = [](QWidget *campo, const QString &texto) {
            campo->setFocus();
            TypeText(campo, texto);
        };
        digitar(produtos.edtDescricao, QStringLiteral("ARRUELA LISA"));
        digitar(produtos.edtEAN, QStringLiteral("7890000000017"));
        digitar(produtos.edtUnidade, QStringLiteral("UN"));
        digitar(produtos.findChild<QWidget *>(QStringLiteral("edtClassificacaoFiscal")), QStringLiteral("73182200"));
        produtos.findChild<QAbstractButton *>(QStringLiteral("btnConfirmar"))->click();
        ASSERT_EQ(DatasetState::Browse, ovani().tblProdutos.State()) << dialogs->texts().join(u'|').toStdString();
    }
    EXPECT_EQ(QStringList{QStringLiteral("ARRUELA LISA|UN|73182200")},
              valores(QStringLiteral("SELECT TX_DESCRICAO || '|' || TX_UNIDADE_ESTOQUE || '|' || CD_CLASSIFICACAO_FISCAL "
                                     "FROM OVN_PRODUTOS WHERE CD_EAN = '7890000000017'")));
    executar(QStringLiteral("UPDATE OVN_PRODUTOS SET VL_VENDA_A = 4 WHERE CD_EAN = '7890000000017'"));
    // The tax situation the sales window checks before it opens the issuing window.
    executar(QStringLiteral("UPDATE OVN_PRODUTOS SET CD_SITUACAO_TRIBUTARIA = '000'"));

    TmovVendas vendas;
    ShowActive(vendas);
    vendas.btnNovo->click();
    Query &venda = ovani().tblVendas;
    venda.FieldByName(QStringLiteral("ID_CLIENTE")).SetAsInteger(30);
    venda.FieldByName(QStringLiteral("ID_ESTOQUE")).SetAsInteger(1);
    venda.FieldByName(QStringLiteral("ID_CFOP")).SetAsInteger(1);
    venda.FieldByName(QStringLiteral("ID_PRAZORECEBIMENTO")).SetAsInteger(1);
    venda.FieldByName(QStringLiteral("ID_FORMARECEBIMENTO")).SetAsInteger(1);
    venda.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).SetAsInteger(700);
    for (const auto &[codigo, quantidade] : {std::pair{QStringLiteral("7891234567895"), QStringLiteral("2")},
                                             std::pair{QStringLiteral("7890000000017"), QStringLiteral("3")}}) {
        vendas.edtCodigoBarras->setText(codigo);
        ASSERT_TRUE(vendas.edtCodigoBarras->Ler()) << codigo.toStdString();
        vendas.edtQuantidadeRapida->setText(quantidade);
        RunEvent([&vendas] { vendas.LancarQuantidade(); });
    }
    ASSERT_EQ(2, ovani().tblVendasProdutos.RecordCount());
    vendas.btnRecebimentos->click();
    vendas.btnConfirmar->click();
    ASSERT_FALSE(EmEdicao(venda));
    const int id = venda.FieldByName(QStringLiteral("ID_VENDA")).AsInteger();
    ASSERT_EQ(2, parcelas(id));

    // The clerk presses "Emitir NFe" in the issuing window, then closes it.
    QString saida;
    RespostasModais emissao({[&](QWidget *janela) {
        auto *nfeVenda = qobject_cast<TmovVendasNFe *>(janela);
        ASSERT_NE(nullptr, nfeVenda);
        EXPECT_EQ(id, nfeVenda->IdVenda());
        prepararJanela(*nfeVenda);
        nfeVenda->btnEmitir->click();
        saida = nfeVenda->memSaida->toPlainText();
        janela->close();
    }});
    ASSERT_TRUE(vendas.btnNFe->isVisible());
    vendas.btnNFe->click();
    FreeClosedWindows();
    EXPECT_TRUE(emissao.todasUsadas());
    EXPECT_TRUE(saida.contains(QStringLiteral("Autorizado o uso da NF-e"))) << saida.toStdString();
    const TNFeDaVenda emitida = autorizada(id);
    // The product registered in its window is an item of the invoice.
    const QString xml = LerTextoNFe(ArquivoNaPastaNFe(PastaNFe(database().connection(), caminhoPrograma()), emitida.ArquivoXml));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>ARRUELA LISA</xProd>"))) << xml.left(3000).toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<NCM>73182200</NCM>")));
}
