#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "platform/Volumes.h"

using namespace qulibfso;

namespace {

// The drive named by a path, asked now; a path that names none fails.
Volumes::Volume driveNamedBy(const QString &path)
{
    const auto volume = Volumes::current(path);
    if (!volume)
        fail(DeviceUnavailable, path);
    return *volume;
}

Volumes::Volume readyDrive(const QString &path)
{
    const Volumes::Volume volume = driveNamedBy(path);
    if (!volume.ready)
        fail(DeviceNotReady, path);
    return volume;
}

void fillShort(DriveInfo &info, const Volumes::Volume &volume)
{
    info.DriveInfoDriveLetter = volume.root;
    info.DriveInfoDriveType = static_cast<int>(volume.kind);
    info.DriveInfoPath = volume.root;
}

} // namespace

bool QuLibFSO::DriveExists(const QString &strDrivePath) const
{
    return Volumes::current(strDrivePath).has_value();
}

bool QuLibFSO::DriveIsReady(const QString &strDrivePath) const
{
    const auto volume = Volumes::current(strDrivePath);
    return volume && volume->ready;
}

DriveInfo QuLibFSO::DriveObjInfoShort(const QString &strDrivePath) const
{
    DriveInfo info;
    info.DriveInfoExist = DriveExists(strDrivePath);
    if (info.DriveInfoExist)
        fillShort(info, driveNamedBy(strDrivePath));
    return info;
}

DriveInfo QuLibFSO::DriveObjInfo(const QString &strDrivePath) const
{
    DriveInfo info;
    info.DriveInfoExist = DriveExists(strDrivePath);
    if (!info.DriveInfoExist)
        return info;
    const Volumes::Volume volume = driveNamedBy(strDrivePath);
    fillShort(info, volume);
    info.DriveInfoFileSystem = volume.fileSystem;
    info.DriveInfoIsReady = volume.ready;
    if (!volume.ready)
        fail(DeviceNotReady, strDrivePath);
    info.DriveInfoFreeSpace = volume.freeBytes;
    info.DriveInfoSerialNumber = volume.serial;
    info.DriveInfoTotalSize = volume.totalBytes;
    info.DriveInfoVolumeName = volume.label;
    return info;
}

int QuLibFSO::GetDriveCount() const
{
    return static_cast<int>(Volumes::all().size());
}

QString QuLibFSO::GetDriveInfoStr(const QString &strDrivePath, int udtTypeInfo) const
{
    switch (udtTypeInfo) {
    case 1:
    case 2: return driveNamedBy(strDrivePath).root;
    case 3: return readyDrive(strDrivePath).fileSystem;
    case 4: {
        const Volumes::Volume volume = driveNamedBy(strDrivePath);
        return volume.ready ? volume.label : QString();
    }
    default: return QString();
    }
}

qint64 QuLibFSO::GetDriveInfoLng(const QString &strDrivePath, int udtTypeInfo) const
{
    switch (udtTypeInfo) {
    case 1: return readyDrive(strDrivePath).totalBytes;
    case 2: return readyDrive(strDrivePath).freeBytes;
    case 3: return readyDrive(strDrivePath).serial;
    default: return 0;
    }
}

QString QuLibFSO::GetDriveInfoTypeStr(const QString &strDrivePath) const
{
    switch (GetDriveInfoType(strDrivePath)) {
    case DriveRemovable: return QStringLiteral("Гибкий диск");
    case DriveFixed: return QStringLiteral("Локальный диск");
    case DriveNetwork: return QStringLiteral("Сетевой диск");
    case DriveCDRom: return QStringLiteral("Компакт-диск");
    case DriveRamDisk: return QStringLiteral("RAM диск");
    default: return QString();
    }
}

int QuLibFSO::GetDriveInfoType(const QString &strDrivePath) const
{
    const auto volume = Volumes::current(strDrivePath);
    return volume ? static_cast<int>(volume->kind) : DriveNone;
}
