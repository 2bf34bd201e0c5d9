// "audio": plays one of the app's sound assets ("sound/2.mp3") without
// waiting for its end. Each sound gets a player of its own that goes away
// when the sound ends or fails. The app ships its alert sounds as WAV files
// (made by scripts/make-sounds.py): an asset named ".mp3" that is not there
// is played from the ".wav" of the same name.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>

#include "Plugins.h"

namespace {

class AudioPlugin : public Plugin {
 public:
  explicit AudioPlugin(PluginEnvironment environment) : environment_(std::move(environment)) {}

  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    if (call.method != QLatin1String("play")) {
      result.NotImplemented();
      return;
    }
    QString path = AssetPath(environment_, call.Argument(QStringLiteral("asset")).toString());
    if (!path.isEmpty() && !QFileInfo(path).isFile() &&
        path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive)) {
      path = path.left(path.size() - 4) + QStringLiteral(".wav");
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
      result.Error(QStringLiteral("not_found"), QStringLiteral("no such sound among the app's assets"));
      return;
    }
    Play(path);
    result.Success();
  }

 private:
  void Play(const QString& path) {
    // A terminal without a sound output (no card, no sound server) stays
    // silent: the media backend's render thread writes to an output that
    // never opened and takes the program down.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
      qDebug().noquote() << "no sound output; not played:" << path;
      return;
    }
    auto* player = new QMediaPlayer(&players_);
    auto* output = new QAudioOutput(device, player);
    player->setAudioOutput(output);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, player,
                     [player](QMediaPlayer::MediaStatus s) {
                       if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia)
                         player->deleteLater();
                     });
    QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                     [player](QMediaPlayer::Error, const QString& why) {
                       qDebug().noquote() << "sound could not be played:" << why;
                       player->deleteLater();
                     });
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
  }

  PluginEnvironment environment_;
  QObject players_;  // parent of the players still sounding
};

}  // namespace

void AudioPluginRegister(PluginRegistrar registrar, const PluginEnvironment& environment) {
  // Qt's GStreamer media backend crashes when the GStreamer base plug-ins are
  // not installed; the FFmpeg backend ships with Qt. Chosen before the first
  // player exists, unless the machine's set-up chose otherwise.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  auto plugin = std::make_unique<AudioPlugin>(environment);
  registrar.SetMethodHandler(QStringLiteral("audio"), plugin.get());
  registrar.AddPlugin(std::move(plugin));
}
