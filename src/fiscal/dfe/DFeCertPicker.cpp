/*
 * Backs the certificate picker. A selector lists a DFeCertStore into its own list when it is built
 * and again after each import, maps a chosen position to that certificate's serial, and finds a
 * newly imported PFX in the refreshed list. One process-wide picker window is registered with
 * Definir and fetched with Atual, both behind a mutex.
 */
#include "fiscal/dfe/DFeCertPicker.h"

#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <QFile>
#include <QMutex>

DFeSeletorCertificado::DFeSeletorCertificado(DFeCertStore &store, QString titulo, QString texto)
    : m_store(store), m_titulo(std::move(titulo)), m_texto(std::move(texto))
{
    Atualizar();
}

void DFeSeletorCertificado::Atualizar()
{
    m_store.Listar(m_lista);
}

// Returns -1 when the imported serial is not in the new listing. Importar and Listar both give the
// sign-byte serial form, so the two sides compare alike.
int DFeSeletorCertificado::ImportarPFX(const QString &arquivo, const QString &senha)
{
    QFile pfx(arquivo);
    if (!pfx.open(QIODevice::ReadOnly))
        throw EFiscalDFeException(QStringLiteral("Arquivo: ") + arquivo + QStringLiteral(" não encontrado"));
    TDadosCertificado importado;
    m_store.Importar(LerArquivoLimitado(pfx, kTamanhoMaximoPFX), senha, importado);
    Atualizar();
    for (int i = 0; i < m_lista.Count(); ++i) {
        if (MesmoNumeroSerie(m_lista[i].NumeroSerie, importado.NumeroSerie))
            return i;
    }
    return -1;
}

QString DFeSeletorCertificado::Escolher(int indice) const
{
    if (indice < 0 || indice >= m_lista.Count())
        return QString();
    return m_lista[indice].NumeroSerie;
}

DFeCertPicker::~DFeCertPicker() = default;

namespace {

QMutex &TravaPicker()
{
    static QMutex trava;
    return trava;
}

std::shared_ptr<DFeCertPicker> &PickerAtual()
{
    static std::shared_ptr<DFeCertPicker> picker;
    return picker;
}

} // namespace

void DFeCertPicker::Definir(std::shared_ptr<DFeCertPicker> picker)
{
    QMutexLocker trava(&TravaPicker());
    PickerAtual() = std::move(picker);
}

std::shared_ptr<DFeCertPicker> DFeCertPicker::Atual()
{
    // Returns a copy of the shared pointer, so the caller's picker stays alive even if Definir
    // replaces it meanwhile.
    QMutexLocker trava(&TravaPicker());
    return PickerAtual();
}
