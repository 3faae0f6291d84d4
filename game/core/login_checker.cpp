// The login guard of a scene.
#include "game/core/login_checker.h"

#include "engine/engine.h"
#include "game/backend/velmora_server.h"

void LoginChecker::on_created() {
    if (!VelmoraServer::Login::isLogged()) {
        engine().scenes().load_scene(kBootSceneIndex);
    }
}
