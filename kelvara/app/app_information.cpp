#include "app/app_information.h"

#include "app/build_settings.h"

#include <cstdio>
#include <cstdlib>

namespace kelvara {

namespace {

QString requiredText(const Bundle& bundle, const char* key)
{
    const QVariant value = bundle.infoDictionary.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString) {
        std::fprintf(stderr, "%s should not be missing from info dictionary\n", key);
        std::fflush(stderr);
        std::abort();
    }
    return value.toString();
}

} // namespace

Bundle Bundle::main()
{
    return Bundle{QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QString::fromUtf8(buildsettings::version)},
        {QStringLiteral("CFBundleVersion"), QString::fromUtf8(buildsettings::buildNumber)},
    }};
}

QString appVersion(const Bundle& bundle)
{
    return requiredText(bundle, "CFBundleShortVersionString");
}

QString buildNumber(const Bundle& bundle)
{
    return requiredText(bundle, "CFBundleVersion");
}

} // namespace kelvara
