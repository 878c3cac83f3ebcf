#include "core/ArquivoTexto.h"

#include "core/ufrmGauge.h"
#include "platform/db/MemTable.h"
#include "platform/db/TransactionScope.h"
#include "platform/ui/DialogService.h"

#include <QLabel>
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
    ProgressoImportacao(QWidget *dono, const QString &titulo, const QString &mensagem)
        : m_janela(new TfrmGauge(dono))
    {
        frmGauge = m_janela;
        m_janela->setWindowTitle(titulo);
        m_janela->txtMensagem->setText(mensagem);
        m_janela->Show();
    }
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
    QPointer<TfrmGauge> m_janela;
};

} // namespace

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
    ProgressoImportacao progresso(dono, titulo, mensagem);
    tabela.LoadFromTextFile(arquivo);
    progresso.Maximo(tabela.RecordCount());
    TransactionScope transacao(conexao);
    for (tabela.First(); !tabela.Eof(); tabela.Next())
        progresso.Avancar(importarLinha());
    transacao.Commit();
}

bool ExportarArquivoTexto(MemTable &tabela, const QString &titulo)
{
    const QString arquivo = EscolherArquivoTextoGravar(titulo);
    if (arquivo.isEmpty())
        return false;
    tabela.SaveToTextFile(arquivo);
    return true;
}
