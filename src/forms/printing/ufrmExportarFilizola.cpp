/*
 * Exports the products read by SqlProdutosBalanca to the scale's two text files. A click asks for
 * the products file and copies each row of the window's own query into a ProdutoBalanca.
 * MontarArquivosBalanca then builds both file contents, and the products file and "setortxt.txt"
 * are written into the same folder. Last, the builder's lines and the refused products are
 * appended to the read-only log.
 */
#include "forms/printing/ufrmExportarFilizola.h"

#include "core/udtmSistema.h"
#include "data/relatorios/ConsultasBalanca.h"
#include "forms/printing/ArquivosBalanca.h"
#include "platform/base/Exception.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed open,
// short write or commit leaves any earlier file as it was and raises an Exception with the native
// path and Qt's error text.
void gravarArquivoBalanca(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
}

}  // namespace

TfrmExportarFilizola::TfrmExportarFilizola(QWidget *parent)
    : TmstMaster(QStringLiteral("frmExportarFilizola"), parent), qryProdutos(dtmSistema()->IBODatabase)
{
    setWindowTitle(QStringLiteral("Filizola - Exportar Produtos"));
    auto *layout = new QVBoxLayout(ClientArea());
    btnExportar = new QPushButton(QStringLiteral("Exportar"), ClientArea());
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    layout->addWidget(btnExportar, 0, Qt::AlignLeft);
    memSaida = new QPlainTextEdit(ClientArea());
    memSaida->setObjectName(QStringLiteral("memSaida"));
    memSaida->setReadOnly(true);
    memSaida->setFont(QFont(QStringLiteral("Courier New"), 9));
    memSaida->setMinimumSize(420, 260);
    layout->addWidget(memSaida);
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });
}

TfrmExportarFilizola::~TfrmExportarFilizola() = default;

void TfrmExportarFilizola::btnExportarClick()
{
    const QString caminho = Dialogs().SaveFileName(QStringLiteral("Exportar Produtos para Balança Filizola"),
                                                   QStringLiteral("Arquivo Texto|txt (*.txt)"), QStringLiteral("txt"),
                                                   QString(), QStringLiteral("cadtxt.txt"));
    // An empty path means the dialog was cancelled, so nothing is read or written.
    if (caminho.isEmpty())
        return;
    WaitCursor ampulheta;
    QList<ProdutoBalanca> produtos;
    SqlProdutosBalanca().Aplicar(qryProdutos);
    qryProdutos.Open();
    for (qryProdutos.First(); !qryProdutos.Eof(); qryProdutos.Next())
        produtos.append({qryProdutos.FieldByName(QStringLiteral("CD_PRODUTO")).AsString(),
                         qryProdutos.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString(),
                         qryProdutos.FieldByName(QStringLiteral("VL_VENDA_A")).AsCurrency(),
                         qryProdutos.FieldByName(QStringLiteral("CD_ATALHO")).AsString()});
    qryProdutos.Close();
    const ArquivosBalanca arquivos = MontarArquivosBalanca(produtos);
    try {
        // The products file goes first; if it fails the sectors file is not attempted, but if only
        // the second fails the first stays committed.
        gravarArquivoBalanca(caminho, arquivos.produtos);
        gravarArquivoBalanca(QFileInfo(caminho).dir().filePath(QStringLiteral("setortxt.txt")), arquivos.setores);
    } catch (const Exception &erro) {
        // After a write error the log gets no lines, so output appears only when both files were
        // saved.
        Dialogs().Error(erro.message());
        return;
    }
    // The lines of the products, those left out, an empty line and the end.
    QStringList saida = arquivos.linhas;
    if (!arquivos.recusados.isEmpty())
        saida << QString() << QStringLiteral("Produtos não enviados:") << arquivos.recusados;
    saida << QString() << QStringLiteral("Fim da Exportação");
    memSaida->appendPlainText(saida.join(u'\n'));
}
