// A stand-in for libFuzzer's main in builds without it: runs LLVMFuzzerTestOneInput on every
// seed file given (files, or folders of them), then on mutations of the seeds until the time
// given by -max_total_time=SECONDS (default 0: the seeds only) is up. The mutations come from a
// fixed random seed (-seed=N to change it), so a run can be repeated. A crash ends the process
// like libFuzzer's does, with the input written to crash-input in the working directory.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

QByteArray current;

void writeCurrent(int signal)
{
    if (FILE *f = std::fopen("crash-input", "wb")) {
        std::fwrite(current.constData(), 1, size_t(current.size()), f);
        std::fclose(f);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void runOne(const QByteArray &input)
{
    current = input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                           size_t(input.size()));
}

QByteArray mutate(const QByteArray &from, const QVector<QByteArray> &seeds, std::mt19937 &rng)
{
    QByteArray out = from;
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const int at = out.isEmpty() ? 0 : int(rng() % out.size());
        switch (rng() % 6) {
        case 0: // flip a byte
            if (!out.isEmpty())
                out[at] = char(out[at] ^ (1 << (rng() % 8)));
            break;
        case 1: // insert a byte
            out.insert(at, char(rng() % 256));
            break;
        case 2: // delete a run
            out.remove(at, int(rng() % 8));
            break;
        case 3: { // repeat a run many times: deep nesting, long chains
            const QByteArray run = out.mid(at, 1 + int(rng() % 6));
            out.insert(at, run.repeated(1 + int(rng() % 2000)));
            break;
        }
        case 4: { // splice in part of another seed
            const QByteArray &other = seeds.at(int(rng() % seeds.size()));
            const int from2 = other.isEmpty() ? 0 : int(rng() % other.size());
            out.insert(at, other.mid(from2, 1 + int(rng() % 64)));
            break;
        }
        default: { // an interesting byte sequence
            static const char *const tokens[] = {"(", ")", "[", "]", "'", "#", "-", "9e999",
                                                 "-2147483648", "\xE0\xB8\x99\xE0\xB9\x89",
                                                 "<", "/>", "\n/\n", "\x00", "\xFF"};
            const char *t = tokens[rng() % (sizeof tokens / sizeof *tokens)];
            out.insert(at, QByteArray(t, qMax<qsizetype>(1, qsizetype(std::strlen(t)))));
            break;
        }
        }
    }
    return out.left(1 << 16);
}

} // namespace

int main(int argc, char **argv)
{
    double seconds = 0;
    unsigned seed = 1;
    QVector<QByteArray> seeds;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("-max_total_time=")) {
            seconds = a.mid(16).toDouble();
        } else if (a.startsWith("-seed=")) {
            seed = a.mid(6).toUInt();
        } else if (a.startsWith('-')) {
            continue; // other libFuzzer options mean nothing here
        } else {
            const QString path = QString::fromLocal8Bit(a);
            QStringList files;
            if (QFileInfo(path).isDir()) {
                QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext())
                    files.append(it.next());
                files.sort();
            } else {
                files.append(path);
            }
            for (const QString &file : files) {
                QFile f(file);
                if (f.open(QIODevice::ReadOnly))
                    seeds.append(f.readAll());
            }
        }
    }
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(s, writeCurrent);
#ifdef SIGBUS // POSIX's; Windows has none
    std::signal(SIGBUS, writeCurrent);
#endif
    if (seeds.isEmpty())
        seeds.append(QByteArray());
    for (const QByteArray &s : seeds)
        runOne(s);
    std::mt19937 rng(seed);
    QElapsedTimer timer;
    timer.start();
    long runs = 0;
    while (timer.elapsed() < seconds * 1000) {
        runOne(mutate(seeds.at(int(rng() % seeds.size())), seeds, rng));
        ++runs;
    }
    std::printf("%lld seeds and %ld mutations without a crash\n", qlonglong(seeds.size()), runs);
    return 0;
}
