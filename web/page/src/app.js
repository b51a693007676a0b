// The page as an app: from an http(s) host its service worker (sw.js) keeps
// the folder in the browser's cache, so that the page opens and draws with
// no network after one visit, and the manifest lets a Chromebook install it.
// From file:// there is nothing to register (nor any need: the files are on
// the disk), and the page works as it always has.
// The worker keeps the files this page needs beyond those it keeps at once
// (the class view's), which it did not see this page load the first time.
function keepOwnFiles(registration) {
  return new Promise((resolve, reject) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = ({ data }) => (data === 'kept' ? resolve() : reject(new Error(data)));
    registration.active.postMessage('keep', [channel.port2]);
  });
}

export function registerServiceWorker() {
  if (!/^https?:$/.test(location.protocol)) return;
  // From file:// the browser refuses to read the manifest (and says so), so it is named only here.
  const manifest = Object.assign(document.createElement('link'), { rel: 'manifest', href: 'manifest.webmanifest' });
  document.head.append(manifest);
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).then(keepOwnFiles).then(() => {
    document.body.dataset.offline = 'ready';  // the page's tests wait for this
  }, () => {
    document.body.dataset.offline = 'failed';  // the page still works, online only
  });
}
