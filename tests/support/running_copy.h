// A running copy of the program in a process of its own, for tests of two copies on one folder.
#pragma once

#include "model/store/universe_folder_lock.h"
#include "model/store/universe_manager.h"
#include "support/temp_home.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>

#include <csignal>
#include <cstdint>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvara::test {

// A running copy of the program in a process of its own: it takes the lock on the home's
// universes folder and, when it holds it, opens the store in the folder it holds, as the program's
// start does. Then it carries out each step it is sent and answers with the text the step gives.
class RunningCopy {
public:
    using Step = std::function<QString(UniverseManager&)>;

    RunningCopy(const TempHome& home, std::vector<Step> steps)
    {
        int toCopy[2];
        int fromCopy[2];
        if (::pipe(toCopy) != 0 || ::pipe(fromCopy) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toCopy[1]);
            ::close(fromCopy[0]);
            m_commands = toCopy[0];
            m_answers = fromCopy[1];
            // The console lines of failed saves are not the test's output.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            runSteps(home, steps);
            ::_exit(0);
        }
        ::close(toCopy[0]);
        ::close(fromCopy[1]);
        m_commands = toCopy[1];
        m_answers = fromCopy[0];
    }
    ~RunningCopy()
    {
        if (m_pid <= 0)
            return;
        const unsigned char end = kEnd;
        // A copy that was refused has ended already.
        const auto previous = std::signal(SIGPIPE, SIG_IGN);
        [[maybe_unused]] const auto sent = ::write(m_commands, &end, 1);
        std::signal(SIGPIPE, previous);
        ::close(m_commands);
        ::close(m_answers);
        ::waitpid(m_pid, nullptr, 0);
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // The start's answer: whether the copy holds the folder ("held"), runs where no lock could be
    // taken yet ("not locked", as the program does), or was kept out ("not held").
    QString started() { return answer(); }
    // Carries out a step in the copy; its answer.
    QString run(size_t step)
    {
        const auto command = static_cast<unsigned char>(step);
        if (::write(m_commands, &command, 1) != 1)
            return QStringLiteral("the copy is gone");
        return answer();
    }

private:
    static constexpr unsigned char kEnd = 255;

    void runSteps(const TempHome& home, const std::vector<Step>& steps)
    {
        QSettings settings(QDir(home.documents()).filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        UniverseFolderLock lock(home.folder());
        const UniverseFolderLock::Result result = lock.tryAcquire();
        if (result != UniverseFolderLock::Result::acquired && result != UniverseFolderLock::Result::unavailable) {
            send(QStringLiteral("not held"));
            return;
        }
        UniverseManager store(lock.heldFolder(), settings);
        send(result == UniverseFolderLock::Result::acquired ? QStringLiteral("held") : QStringLiteral("not locked"));
        unsigned char command = 0;
        while (::read(m_commands, &command, 1) == 1 && command < steps.size())
            send(steps[command](store));
    }

    void send(const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        const auto size = std::uint32_t(bytes.size());
        [[maybe_unused]] auto written = ::write(m_answers, &size, sizeof size);
        written = ::write(m_answers, bytes.constData(), bytes.size());
    }

    QString answer()
    {
        std::uint32_t size = 0;
        if (::read(m_answers, &size, sizeof size) != sizeof size)
            return QStringLiteral("the copy is gone");
        QByteArray bytes(qsizetype(size), '\0');
        qsizetype got = 0;
        while (got < bytes.size()) {
            const auto part = ::read(m_answers, bytes.data() + got, size_t(bytes.size() - got));
            if (part <= 0)
                return QStringLiteral("the copy is gone");
            got += part;
        }
        return QString::fromUtf8(bytes);
    }

    pid_t m_pid = -1;
    int m_commands = -1;
    int m_answers = -1;
};

} // namespace kelvara::test
