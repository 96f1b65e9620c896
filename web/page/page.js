// The page around the game: the canvas fitted to the window, the loading bar, full screen, sound
// after the first tap, the save folder kept in IndexedDB, and what the browser test reads.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("loading-bar");
  const loadingText = document.getElementById("loading-text");
  const fullScreenButton = document.getElementById("fullscreen");
  // Times are from the start of the navigation (performance.now()).
  const started = 0;
  const SAVE_FOLDER = "/save";
  const DB_NAME = "tamarku";
  const STORE = "saveFolder";

  // --- The canvas: the game's shape, as large as the window allows ------------------------------
  // A portrait window (a phone) is the game's screen as it is, between a tall phone's and a
  // tablet's shape; a landscape one (a desktop) gets a phone-shaped screen with bars beside it.
  const PHONE = 9 / 16;
  const TALLEST = 9 / 21;
  const WIDEST = 3 / 4;
  const aspect = (function () {
    const ratio = window.innerWidth / Math.max(1, window.innerHeight);
    return ratio < 1 ? Math.min(WIDEST, Math.max(TALLEST, ratio)) : PHONE;
  })();

  function fitCanvas() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    let w = width;
    let h = Math.floor(w / aspect);
    if (h > height) {
      h = height;
      w = Math.floor(h * aspect);
    }
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    placeFullScreenButton();
  }

  // --- Full screen -------------------------------------------------------------------------------
  // The button sits beside the game where there is room. On a screen the game fills it lies over
  // the game where the game says nothing is tapped or read (at the right edge, under the top
  // banner as a rule; before the game runs, in the top right corner), and it goes while no place
  // there is free. Where the browser is already full screen (an installed app, the browser's own
  // full-screen mode) there is no button.
  const BESIDE_ROOM = 56;
  const OVER_GAME_SIDE = 36;
  const OVER_GAME_GAP = 4;
  function placeFullScreenButton() {
    const box = canvas.getBoundingClientRect();
    const margin = box.left;
    const overGame = margin < BESIDE_ROOM;
    fullScreenButton.classList.toggle("over-game", overGame);
    if (!overGame) {
      fullScreenButton.classList.remove("no-spot");
      fullScreenButton.style.left = fullScreenButton.style.top = "";
      fullScreenButton.style.right = margin - 50 + "px";
      return;
    }
    const module = window.Module;
    const asked = module && module._tamarku_button_spot
      ? JSON.parse(module.UTF8ToString(module._tamarku_button_spot(OVER_GAME_SIDE, OVER_GAME_GAP)))
      : null;
    const spot = asked || { x: box.width - OVER_GAME_SIDE - OVER_GAME_GAP, y: OVER_GAME_GAP };
    fullScreenButton.classList.toggle("no-spot", Boolean(spot.error));
    if (spot.error) return;
    fullScreenButton.style.right = "";
    fullScreenButton.style.left = box.left + spot.x + "px";
    fullScreenButton.style.top = box.top + spot.y + "px";
  }
  fitCanvas();
  // Registered before the game's own handler, which reads the size set here.
  window.addEventListener("resize", fitCanvas);
  // What is free changes as the game goes on (a scene, a dialog, an item in the top bar).
  setInterval(placeFullScreenButton, 500);

  const stage = document.getElementById("stage");
  const browserFullScreen = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)");
  function showFullScreenButton() {
    fullScreenButton.hidden = !document.fullscreenEnabled || (browserFullScreen.matches && !document.fullscreenElement);
  }
  showFullScreenButton();
  browserFullScreen.addEventListener("change", showFullScreenButton);
  document.addEventListener("fullscreenchange", showFullScreenButton);
  fullScreenButton.addEventListener("click", function () {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      stage.requestFullscreen().catch(function (error) {
        console.warn("full screen refused: " + error.message);
      });
    }
    canvas.focus();
  });

  // --- Sound after the first tap (browsers keep audio suspended until then) ----------------------
  let lastTap = 0;
  function unlockAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  // A tap's time is its end, where the game takes it.
  for (const type of ["pointerup", "touchend", "keydown"]) {
    window.addEventListener(type, function () {
      lastTap = performance.now();
      unlockAudio();
    }, true);
  }

  // --- The loading bar ---------------------------------------------------------------------------
  function showProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    bar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (text !== undefined) loadingText.textContent = text;
  }
  function showFailure(text) {
    loading.classList.remove("done");
    bar.parentElement.hidden = true;
    loadingText.textContent = text;
  }

  // --- The save folder in IndexedDB --------------------------------------------------------------
  let database = null;
  function openDatabase() {
    return new Promise(function (resolve, reject) {
      if (!window.indexedDB) return reject(new Error("this browser has no IndexedDB"));
      const request = indexedDB.open(DB_NAME, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  // Puts every file of the stored folder into /save before the game starts.
  function loadSaveFolder() {
    const FS = Module.FS;
    try { FS.mkdir(SAVE_FOLDER); } catch (e) { /* there already */ }
    Module.addRunDependency("save-folder");
    openDatabase().then(function (db) {
      database = db;
      return new Promise(function (resolve, reject) {
        const files = [];
        const request = db.transaction(STORE, "readonly").objectStore(STORE).openCursor();
        request.onsuccess = function () {
          const cursor = request.result;
          if (!cursor) return resolve(files);
          files.push([cursor.key, cursor.value]);
          cursor.continue();
        };
        request.onerror = function () { reject(request.error); };
      });
    }).then(function (files) {
      for (const [name, bytes] of files) {
        const parts = name.split("/");
        let folder = SAVE_FOLDER;
        for (const part of parts.slice(0, -1)) {
          folder += "/" + part;
          try { FS.mkdir(folder); } catch (e) { /* there already */ }
        }
        FS.writeFile(SAVE_FOLDER + "/" + name, bytes);
      }
    }).catch(function (error) {
      console.warn("saves are kept for this visit only: " + (error && error.message));
    }).finally(function () {
      Module.removeRunDependency("save-folder");
    });
  }

  // Every file of /save, as it is now, by its name inside the folder.
  function snapshotSaveFolder() {
    const FS = Module.FS;
    const files = [];
    (function walk(folder, prefix) {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const path = folder + "/" + name;
        const mode = FS.stat(path).mode;
        if (FS.isDir(mode)) walk(path, prefix + name + "/");
        else if (FS.isFile(mode)) files.push([prefix + name, FS.readFile(path)]);
      }
    })(SAVE_FOLDER, "");
    return files;
  }

  // The folder replaces the stored one in one transaction: all of it is stored, or none.
  const saveTimes = [];
  let storing = false;
  let storeAgain = false;
  function storeSaveFolder() {
    if (!database) return;
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = true;
    const asked = performance.now();
    const tap = lastTap;
    const files = snapshotSaveFolder();
    const transaction = database.transaction(STORE, "readwrite");
    const store = transaction.objectStore(STORE);
    store.clear();
    for (const [name, bytes] of files) store.put(bytes, name);
    function finished() {
      storing = false;
      if (storeAgain) {
        storeAgain = false;
        storeSaveFolder();
      }
    }
    transaction.oncomplete = function () {
      const done = performance.now();
      saveTimes.push({ store: done - asked, sinceTap: tap ? done - tap : null, files: files.length });
      finished();
    };
    transaction.onabort = transaction.onerror = function () {
      console.warn("the save folder could not be stored: " + (transaction.error && transaction.error.message));
      finished();
    };
  }

  // --- Frames, as the player sees them -----------------------------------------------------------
  const timings = { pageStart: 0, logoFirstFrame: null, titleFirstFrame: null, sinceTitleFrom: null };
  let scene = "none";
  let afterLogo = false;
  let lastFrameAt = null;
  let longestSinceTitle = 0;
  let framesSinceTitle = 0;
  const slowFramesSinceTitle = [];
  function watchFrames(now) {
    if (lastFrameAt !== null && afterLogo) {
      const gap = now - lastFrameAt;
      framesSinceTitle++;
      if (gap > longestSinceTitle) longestSinceTitle = gap;
      if (gap > 50) slowFramesSinceTitle.push({ at: Math.round(lastFrameAt - started), ms: Math.round(gap), scene });
    }
    lastFrameAt = now;
    requestAnimationFrame(watchFrames);
  }
  requestAnimationFrame(watchFrames);
  // The game's own share of each frame, on the page's one thread.
  let longestWorkSinceTitle = 0;
  const slowWorkSinceTitle = [];
  function frameWork(ms) {
    if (!afterLogo) return;
    if (ms > longestWorkSinceTitle) longestWorkSinceTitle = ms;
    if (ms > 50) slowWorkSinceTitle.push({ at: Math.round(performance.now()), ms: Math.round(ms), scene });
  }

  // --- The game's module -------------------------------------------------------------------------
  const query = new URLSearchParams(location.search);
  const args = ["--resources", "/Resources", "--save", SAVE_FOLDER];
  const language = query.get("lang");
  if (language && /^(en|ja|zh|ko)$/.test(language)) args.push("--language", language);

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [loadSaveFolder],
    print: function (text) { console.log(text); },
    // The game's log: information for whoever looks, not a fault of the page.
    printErr: function (text) { console.log(text); },
    setStatus: function (text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (match) showProgress(Number(match[1]) / Number(match[2]), "Loading the room…");
    },
    monitorRunDependencies: function (left) {
      if (left === 0) showProgress(1, "Starting…");
    },
    onAbort: function (what) {
      showFailure("Tamarku stopped: " + what);
    },
    tamarkuEvent: function (kind, detail) {
      if (kind === "failed") {
        showFailure(detail);
        console.error("tamarku: " + detail);
        return;
      }
      if (kind !== "scene") return;
      scene = detail;
      placeFullScreenButton();
      const now = performance.now();
      if (detail === "logo" && timings.logoFirstFrame === null) {
        timings.logoFirstFrame = now - started;
        loading.classList.add("done");
      } else if (detail !== "logo" && !afterLogo) {
        afterLogo = true;
        timings.sinceTitleFrom = now - started;
      }
      if (detail === "title" && timings.titleFirstFrame === null) timings.titleFirstFrame = now - started;
    },
    tamarkuSaves: { store: storeSaveFolder },
    tamarkuFrameWork: frameWork,
  };
  window.addEventListener("error", function (event) {
    showFailure("Tamarku stopped: " + event.message);
  });

  // What the browser test and the curious read.
  window.tamarku = {
    state: function () {
      if (!Module._tamarku_state) return null;
      return JSON.parse(Module.UTF8ToString(Module._tamarku_state()));
    },
    find: function (what) {
      if (!Module._tamarku_find) return null;
      return JSON.parse(Module.UTF8ToString(Module.ccall("tamarku_find", "number", ["string"], [what])));
    },
    busy: function () {
      if (!Module._tamarku_busy) return null;
      return JSON.parse(Module.UTF8ToString(Module._tamarku_busy())).busy;
    },
    scene: function () { return scene; },
    timings: function () { return Object.assign({}, timings); },
    frames: function () {
      return {
        longestSinceTitle: longestSinceTitle,
        framesSinceTitle: framesSinceTitle,
        slow: slowFramesSinceTitle.slice(),
        longestWorkSinceTitle: longestWorkSinceTitle,
        slowWork: slowWorkSinceTitle.slice(),
      };
    },
    saveTimes: function () { return saveTimes.slice(); },
    saving: function () { return storing || storeAgain; },
  };
})();
