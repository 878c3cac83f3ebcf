#include "platform/report/ReportPdfFile.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace {

// One compressor per thread, reset for each stream: its buffers (a quarter
// of a megabyte) are allocated once, not for every stream of every file,
// which would hand them back to the system and fault them in again each time.
// The fastest level: it compresses page contents twice as fast as the
// default for files a tenth larger.
class PdfDeflater {
public:
    PdfDeflater()
    {
        m_ready = deflateInit(&m_stream, Z_BEST_SPEED) == Z_OK;
    }
    ~PdfDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    PdfDeflater(const PdfDeflater &) = delete;
    PdfDeflater &operator=(const PdfDeflater &) = delete;

    QByteArray compress(QByteArrayView data)
    {
        if (!m_ready)
            // qCompress puts the size in front of the zlib stream.
            return qCompress(reinterpret_cast<const uchar *>(data.data()), data.size()).sliced(4);
        deflateReset(&m_stream);
        QByteArray out(qsizetype(deflateBound(&m_stream, uLong(data.size()))), Qt::Uninitialized);
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        m_stream.avail_in = uInt(data.size());
        m_stream.next_out = reinterpret_cast<Bytef *>(out.data());
        m_stream.avail_out = uInt(out.size());
        deflate(&m_stream, Z_FINISH);
        out.truncate(qsizetype(m_stream.total_out));
        return out;
    }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

}  // namespace

ReportPdfFile::ReportPdfFile() : m_offsets(1, 0)
{
    m_bytes.reserve(64 * 1024);
    // The binary comment tells file transfers that the file is not text.
    m_bytes += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

int ReportPdfFile::reserve()
{
    m_offsets.push_back(0);
    return int(m_offsets.size() - 1);
}

void ReportPdfFile::write(int number, const QByteArray &body)
{
    m_offsets[std::size_t(number)] = m_bytes.size();
    m_bytes += QByteArray::number(number) + " 0 obj\n";
    m_bytes += body;
    m_bytes += "\nendobj\n";
}

void ReportPdfFile::writeStream(int number, const QByteArray &dictionary, QByteArrayView data)
{
    thread_local PdfDeflater deflater;
    const QByteArray compressed = deflater.compress(data);
    m_offsets[std::size_t(number)] = m_bytes.size();
    m_bytes += QByteArray::number(number) + " 0 obj\n<< ";
    m_bytes += dictionary;
    m_bytes += " /Filter /FlateDecode /Length " + QByteArray::number(compressed.size()) + " >>\nstream\n";
    m_bytes += compressed;
    m_bytes += "\nendstream\nendobj\n";
}

QByteArray ReportPdfFile::finish(int catalog, int info)
{
    const qsizetype xref = m_bytes.size();
    m_bytes += "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n";
    m_bytes += "0000000000 65535 f\r\n";
    for (std::size_t i = 1; i < m_offsets.size(); ++i)
        m_bytes += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n\r\n";
    m_bytes += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root " +
               QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\n";
    m_bytes += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return std::move(m_bytes);
}

char *formatPdfNumber(char *buffer, double value)
{
    // Rounded half away from zero, in line (llround is a library call).
    const double scaled = value * 1000;
    long long thousandths = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    char *end = buffer;
    if (thousandths < 0) {
        *end++ = '-';
        thousandths = -thousandths;
    }
    end = std::to_chars(end, buffer + 32, thousandths / 1000).ptr;
    if (int fraction = int(thousandths % 1000); fraction != 0) {
        *end++ = '.';
        for (int digit = 100; fraction != 0; digit /= 10) {
            *end++ = char('0' + fraction / digit);
            fraction %= digit;
        }
    }
    return end;
}

void appendPdfNumber(QByteArray &out, double value)
{
    char text[32];
    out.append(text, formatPdfNumber(text, value) - text);
}

QByteArray pdfNumber(double value)
{
    QByteArray result;
    appendPdfNumber(result, value);
    return result;
}
