#include "app/bank/ArquivoBanco.h"

#include "app/bank/Banco.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray NomeNativo(const QString& nome)
{
    return QFile::encodeName(nome);
}

bool SemPermissaoDeEscrita(const struct stat& st)
{
    return (st.st_mode & 0222) == 0;
}

bool GravarTudo(int fd, const char* dados, ssize_t tamanho)
{
    while (tamanho > 0) {
        const ssize_t escritos = ::write(fd, dados, size_t(tamanho));
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        dados += escritos;
        tamanho -= escritos;
    }
    return true;
}

bool CopiarConteudo(int origem, int destino)
{
    char bloco[64 * 1024];
    for (;;) {
        const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
        if (lidos < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (lidos == 0)
            return true;
        if (!GravarTudo(destino, bloco, lidos))
            return false;
    }
}

// Puts the finished copy under the bank's name without ever replacing whatever holds that name:
// a hard link fails when the name exists, even as a dangling link. File systems without hard
// links get the same guarantee from an exclusive rename.
bool ColocarSemSobrescrever(const QByteArray& temporario, const QByteArray& destino)
{
    if (::link(temporario.constData(), destino.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    return ::renameat2(AT_FDCWD, temporario.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0;
}

class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }
    // Closes now, so that a failure of the close itself is seen.
    bool Fechar()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool ForcarCopiaComNome = false;

// The copy takes the stock bank's content and permission bits, and is on the disk before it gets
// the bank's name.
bool Completar(int origem, int copia, mode_t modo)
{
    return CopiarConteudo(origem, copia) && ::fchmod(copia, modo & 0777) == 0 && ::fsync(copia) == 0;
}

enum class Copia { Colocada, Falhou, SemArquivoSemNome };

// The copy is written as a file with no name in the folder, so a restore cut off at any point
// leaves nothing behind, and it gets the bank's name only when whole. Naming it through the
// descriptor takes a privilege; through /proc it does not. Either fails when anything at all
// holds the bank's name.
Copia CopiarSemNome(int origem, mode_t modo, const QByteArray& destino)
{
    Descritor copia(ForcarCopiaComNome ? -1 : ::open(".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (copia.fd() < 0)
        return Copia::SemArquivoSemNome;
    if (!Completar(origem, copia.fd(), modo))
        return Copia::Falhou;
    if (::linkat(copia.fd(), "", AT_FDCWD, destino.constData(), AT_EMPTY_PATH) == 0)
        return Copia::Colocada;
    if (errno == EEXIST)
        return Copia::Falhou;
    const QByteArray caminho = "/proc/self/fd/" + QByteArray::number(copia.fd());
    if (::linkat(AT_FDCWD, caminho.constData(), AT_FDCWD, destino.constData(), AT_SYMLINK_FOLLOW) == 0)
        return Copia::Colocada;
    return errno == EEXIST ? Copia::Falhou : Copia::SemArquivoSemNome;
}

// The named copy of a restore on a file system without unnamed files: ".PERGUNTAS.TXT.XXXXXX".
bool NomeDeCopia(const char* nome, const QByteArray& destino)
{
    const QByteArray prefixo = "." + destino + ".";
    if (std::strncmp(nome, prefixo.constData(), size_t(prefixo.size())) != 0)
        return false;
    const char* sufixo = nome + prefixo.size();
    if (std::strlen(sufixo) != 6)
        return false;
    return std::all_of(sufixo, sufixo + 6, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Reads exactly `tamanho` bytes at `posicao`, however the reads come back.
bool LerEm(int fd, char* destino, size_t tamanho, off_t posicao)
{
    while (tamanho > 0) {
        const ssize_t lidos = ::pread(fd, destino, tamanho, posicao);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0)
            return false;
        destino += lidos;
        tamanho -= size_t(lidos);
        posicao += lidos;
    }
    return true;
}

// Whether a file of that name is a copy that a killed restore left: a plain file of this user
// holding nothing but the start of the stock bank. A player's own file that happens to match the
// name holds something else and stays; removing a real leftover loses nothing the stock lacks.
bool CopiaDeixada(int pasta, const char* nome, int origem, off_t tamanhoOrigem)
{
    Descritor copia(::openat(pasta, nome, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    if (copia.fd() < 0 || ::fstat(copia.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || st.st_size > tamanhoOrigem)
        return false;
    std::vector<char> deixado(1 << 16), reserva(1 << 16);
    for (off_t posicao = 0; posicao < st.st_size;) {
        const size_t parte = size_t(std::min<off_t>(off_t(deixado.size()), st.st_size - posicao));
        if (!LerEm(copia.fd(), deixado.data(), parte, posicao) || !LerEm(origem, reserva.data(), parte, posicao)
            || std::memcmp(deixado.data(), reserva.data(), parte) != 0)
            return false;
        posicao += off_t(parte);
    }
    return true;
}

// A restore killed while writing its named copy leaves it behind; the next restore takes it away.
// Only such copies go: no link is followed, nothing else touched.
void RemoverCopiasDeixadas(const QByteArray& destino, int origem, off_t tamanhoOrigem)
{
    DIR* pasta = ::opendir(".");
    if (!pasta)
        return;
    while (const dirent* entrada = ::readdir(pasta)) {
        if (NomeDeCopia(entrada->d_name, destino) && CopiaDeixada(::dirfd(pasta), entrada->d_name, origem, tamanhoOrigem))
            ::unlinkat(::dirfd(pasta), entrada->d_name, 0);
    }
    ::closedir(pasta);
}

} // namespace

bool ExcluirBanco()
{
    const QByteArray nome = NomeNativo(ArquivoBanco);
    struct stat st{};
    if (::lstat(nome.constData(), &st) != 0)
        return false;
    // A link is removed itself, whatever it leads to; its target is not touched.
    if (!S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return false;
        if (SemPermissaoDeEscrita(st))
            return false;
    }
    return ::unlink(nome.constData()) == 0;
}

bool ExisteBanco()
{
    struct stat st{};
    return ::stat(NomeNativo(ArquivoBanco).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool RestaurarBanco()
{
    const QByteArray destino = NomeNativo(ArquivoBanco);
    // Opened without waiting, so that a pipe of that name cannot hang the window; only a plain
    // file is copied.
    Descritor origem(::open(NomeNativo(ArquivoReserva).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st{};
    const bool origemLegivel = origem.fd() >= 0 && ::fstat(origem.fd(), &st) == 0 && S_ISREG(st.st_mode);
    if (origemLegivel)
        RemoverCopiasDeixadas(destino, origem.fd(), st.st_size);
    struct stat existente{};
    if (::lstat(destino.constData(), &existente) == 0 || !origemLegivel)
        return false;

    switch (CopiarSemNome(origem.fd(), st.st_mode, destino)) {
    case Copia::Colocada:
        return true;
    case Copia::Falhou:
        return false;
    case Copia::SemArquivoSemNome:
        break;
    }
    if (::lseek(origem.fd(), 0, SEEK_SET) != 0)
        return false;

    QByteArray temporario = "." + destino + ".XXXXXX";
    Descritor copia(::mkostemp(temporario.data(), O_CLOEXEC));
    if (copia.fd() < 0)
        return false;

    const bool completa = Completar(origem.fd(), copia.fd(), st.st_mode);
    const bool fechada = copia.Fechar();
    const bool colocada = completa && fechada && ColocarSemSobrescrever(temporario, destino);
    // After a link the temporary name is a second name of the bank; after a rename it is gone.
    ::unlink(temporario.constData());
    return colocada;
}

void ForcarCopiaComNomeParaTeste(bool forcar)
{
    ForcarCopiaComNome = forcar;
}
