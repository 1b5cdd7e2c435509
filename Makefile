# The browser game.
#   make web         builds build-web/: index.html and everything it loads
#   make web-serve   serves build-web/ on http://localhost:8080 (PORT=... for another port)
ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
WEB_OUT := $(ROOT)/build-web
WEB_OBJ := $(ROOT)/build-web-obj
WEB_HOST := $(ROOT)/build-web-host
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PORT ?= 8080
# Emscripten's optimiser loads the acorn module from Debian's folder of Node modules.
export NODE_PATH := /usr/share/nodejs

.PHONY: web web-serve

web:
	@$(ROOT)/scripts/deps.sh build web
	@# The sounds come from our synthesiser, the dictionary's image from its compiler and the
	@# list of the first screen's pictures from the headless game, all built for this machine.
	cmake -S $(ROOT) -B $(WEB_HOST) -DTIVLO_BUILD_DESKTOP=OFF -DTIVLO_BUILD_BENCH=OFF >/dev/null
	cmake --build $(WEB_HOST) -j $(JOBS) --target tivlo_sounds tivlo_dict_image tivlo-sim
	emcmake cmake -S $(ROOT)/src/platform/web -B $(WEB_OBJ) -DTIVLO_WEB_OUT=$(WEB_OUT) >/dev/null
	cmake --build $(WEB_OBJ) -j $(JOBS)
	node $(ROOT)/tools/web/bundle.mjs --root $(ROOT) --out $(WEB_OUT) --sounds $(WEB_HOST)/assets/sounds \
	  --synth $(WEB_HOST)/tools/synth/tivlo-synth --sim $(WEB_HOST)/tivlo-sim \
	  --dictionary $(WEB_HOST)/assets/dicto.img --common $(WEB_HOST)/assets/commun.img

web-serve:
	node $(ROOT)/tools/web/serve.mjs --dir $(WEB_OUT) --port $(PORT)
