/*
 * Reads and checks a text file before an import, drives the import under a progress window and one
 * transaction, and wraps the file dialogs and MemTable's text save. ImportarArquivoTexto reads and
 * checks the whole text first, then shows the progress window, loads the table and runs the
 * caller's routine on each row, committing only after the last one. An exception from any step
 * skips the commit and goes up, and the progress window still closes through ProgressoImportacao's
 * destructor. That class also stores its window in the shared frmGauge.
 */
#include "core/ArquivoTexto.h"

#include "core/ufrmGauge.h"
#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"
#include "platform/db/MemTable.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStringDecoder>
#include <QPointer>

namespace {

QString filtroArquivoTexto()
{
    return QStringLiteral("Arquivo Texto (*.txt)");
}

// The progress window of an import, closed when the import ends either way
// (a user may close it earlier: the import goes on without it).
class ProgressoImportacao {
public:
    // The window is created with `dono` as parent, stored in frmGauge, captioned and shown before
    // the table is loaded.
    ProgressoImportacao(QWidget *dono, const QString &titulo, const QString &mensagem)
        : m_janela(new TfrmGauge(dono))
    {
        frmGauge = m_janela;
        m_janela->setWindowTitle(titulo);
        m_janela->txtMensagem->setText(mensagem);
        m_janela->Show();
    }
    // Closes only a window that still exists; a window already destroyed has left the guarded
    // pointer null.
    ~ProgressoImportacao()
    {
        if (m_janela)
            m_janela->close();
    }
    ProgressoImportacao(const ProgressoImportacao &) = delete;
    ProgressoImportacao &operator=(const ProgressoImportacao &) = delete;

    void Maximo(int maximo)
    {
        if (m_janela)
            m_janela->Gauge->SetMaxValue(maximo);
    }
    void Avancar(const QString &texto)
    {
        if (m_janela)
            m_janela->Avancar(texto);
    }

private:
    // Guards every call above, so a window destroyed while the import runs is skipped instead of
    // touched.
    QPointer<TfrmGauge> m_janela;
};

// The row (1 the names' line) of a position of the file's text.
int linhaArquivoTexto(const QString &texto, qsizetype posicao)
{
    // Counts the line feeds before the position, plus one: in "a\nb\nc", position 4 (the 'c') has
    // two before it, so row 3.
    return int(texto.left(posicao).count(u'\n')) + 1;
}

} // namespace

QString LerArquivoTexto(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // A folder or a missing path stops here, before any size check or open.
    if (!info.exists() || !info.isFile())
        throw Exception(QStringLiteral("%1 não é um arquivo que possa ser importado.").arg(arquivo));
    // The size known before opening rejects a large file without reading it.
    if (info.size() > TamanhoMaximoArquivoTexto)
        throw Exception(QStringLiteral("O arquivo %1 passa do tamanho máximo de %2 MB para importação.")
                            .arg(arquivo)
                            .arg(TamanhoMaximoArquivoTexto / (1024 * 1024)));
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, file.errorString()));
    // Read no further than the bound, whatever the file grew to meanwhile.
    QByteArray bytes = file.read(TamanhoMaximoArquivoTexto + 1);
    // Reading one byte past the bound detects a file that grew after the size check: with
    // 20,971,520 as the bound, a file of 20,971,521 bytes returns that many and is refused.
    if (bytes.size() > TamanhoMaximoArquivoTexto)
        throw Exception(QStringLiteral("O arquivo %1 passa do tamanho máximo de %2 MB para importação.")
                            .arg(arquivo)
                            .arg(TamanhoMaximoArquivoTexto / (1024 * 1024)));
    QString texto;
    static const QByteArray marcaUtf8("\xEF\xBB\xBF");
    // With the mark, the rest is decoded as UTF-8 and the mark dropped; without it, every byte is
    // read as Windows-1252.
    if (bytes.startsWith(marcaUtf8)) {
        // The whole buffer is decoded in one call, so hasError covers any invalid sequence in the
        // file.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8.decode(bytes.mid(marcaUtf8.size()));
        if (utf8.hasError())
            throw Exception(QStringLiteral("O arquivo %1 não está em UTF-8 válido.").arg(arquivo));
        // The message shows the offending character, taking two UTF-16 units when it starts with a
        // high surrogate so a character outside the basic plane appears whole.
        if (const qsizetype fora = Win1252::firstUnencodable(texto); fora >= 0)
            throw Exception(QStringLiteral("A linha %1 do arquivo %2 tem o caractere \"%3\", que não existe na "
                                           "codificação Windows-1252.")
                                .arg(linhaArquivoTexto(texto, fora))
                                .arg(arquivo, texto.mid(fora, texto.at(fora).isHighSurrogate() ? 2 : 1)));
    } else {
        texto = Win1252::decode(bytes);
    }
    // Applies to both encodings, and the row is counted from the decoded text.
    if (const qsizetype nulo = texto.indexOf(QChar(0)); nulo >= 0)
        throw Exception(QStringLiteral("A linha %1 do arquivo %2 tem um caractere nulo: o arquivo não pode ser "
                                       "importado.")
                            .arg(linhaArquivoTexto(texto, nulo))
                            .arg(arquivo));
    return texto;
}

QString EscolherArquivoTexto(const QString &titulo)
{
    return Dialogs().OpenFileName(titulo, filtroArquivoTexto(), QStringLiteral("txt"), QString());
}

QString EscolherArquivoTextoGravar(const QString &titulo)
{
    return Dialogs().SaveFileName(titulo, filtroArquivoTexto(), QStringLiteral("txt"), QString());
}

void ImportarArquivoTexto(MemTable &tabela, const QString &arquivo, Connection &conexao, const QString &titulo,
                          const QString &mensagem, const std::function<QString()> &importarLinha, QWidget *dono)
{
    // A bad file throws here, before the progress window or the transaction exist.
    const QString texto = LerArquivoTexto(arquivo);
    ProgressoImportacao progresso(dono, titulo, mensagem);
    tabela.LoadFromText(texto);
    progresso.Maximo(tabela.RecordCount());
    TransactionScope transacao(conexao);
    // importarLinha works on the table's current row; the text it returns moves the progress bar
    // on.
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        progresso.Avancar(importarLinha());
    transacao.Commit();
}

bool ExportarArquivoTexto(MemTable &tabela, const QString &titulo)
{
    const QString arquivo = EscolherArquivoTextoGravar(titulo);
    // An empty name is the cancelled dialog: nothing is written.
    if (arquivo.isEmpty())
        return false;
    tabela.SaveToTextFile(arquivo);
    return true;
}
