// An independent hub client: connects to the hub address given as the first
// argument over WebSockets (after the negotiate step), prints "connected
// <connection id>", waits for one "ReceiveMessage" invocation, prints
// "received <arguments as JSON>" and exits 0. Any failure exits non-zero.
import * as signalR from "@microsoft/signalr";

const url = process.argv[2];
if (!url) {
  console.error("usage: node hub-client.mjs <hub url>");
  process.exit(64);
}

const connection = new signalR.HubConnectionBuilder()
  .withUrl(url, { transport: signalR.HttpTransportType.WebSockets, skipNegotiation: false })
  .configureLogging(signalR.LogLevel.Warning)
  .build();

const timer = setTimeout(() => {
  console.log("timeout");
  process.exit(2);
}, 15000);

connection.on("ReceiveMessage", async (...args) => {
  console.log("received " + JSON.stringify(args));
  clearTimeout(timer);
  await connection.stop();
  process.exit(0);
});

connection.onclose((error) => {
  console.log("closed " + (error ? error.message : ""));
});

try {
  await connection.start();
  console.log("connected " + connection.connectionId);
} catch (e) {
  console.log("error " + e.message);
  process.exit(1);
}
