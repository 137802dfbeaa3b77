// Runs a coroutine of the import client to its end inside a local event loop, for tests.
#pragma once

#include "import/import_error.h"

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <variant>

namespace kelvara::test {

// QCoro::waitFor never returns when the task throws, so the error is caught inside a coroutine
// of our own. The value, or the ImportError the task ended with; a task still running after
// `limit` fails the test and gives badResponse.
template <typename T>
std::variant<T, travellermap::ImportError> finish(QCoro::Task<T> task,
                                                          std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    using travellermap::ImportError;
    QEventLoop loop;
    std::optional<std::variant<T, ImportError>> result;
    auto run = [&]() -> QCoro::Task<> {
        try {
            result.emplace(std::in_place_index<0>, co_await std::move(task));
        } catch (const ImportError& error) {
            result.emplace(std::in_place_index<1>, error);
        }
        loop.quit();
    };
    auto running = run();
    if (!result) {
        QTimer::singleShot(limit, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!result) {
        ADD_FAILURE() << "the request did not end within " << limit.count() << " ms";
        return ImportError::badResponse();
    }
    return std::move(*result);
}

// The value of a task that must succeed.
template <typename T>
T value(QCoro::Task<T> task)
{
    auto result = finish(std::move(task));
    if (auto* error = std::get_if<travellermap::ImportError>(&result)) {
        ADD_FAILURE() << "request failed: " << error->errorDescription().toStdString();
        return T();
    }
    return std::get<T>(std::move(result));
}

} // namespace kelvara::test
